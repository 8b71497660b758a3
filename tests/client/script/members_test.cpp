// What scripts are promised of each type, member by member. Every table in members/ holds one row a member: the type's
// Lua name, the member, its kind and how it is used, and a note. This walks every row in the whole client, from Lua and
// through the bridge's own description of each class, and lists each row that does not hold with what it found
// instead. A new table joins by being there. A row with a note is a member that the code leaves as it is on purpose, or
// one that no script reaches; the run lists them with their reasons, and a noted row that holds as written fails, since
// its note no longer says why it is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "base/event.h"
#include "base/text/text.h"
#include "script/internal/patches.h"
#include "support/test_client.h"

namespace {

using Lua::Class;
using Lua::Member;
using Lua::Overload;

constexpr const char* kTables = "tests/client/script/members";

// ----- The rows

enum class Kind { Method, Static, Value, StaticValue, Event, Enumerator, Constructor };

/// Fields and properties read and write alike in Lua.
constexpr std::pair<std::string_view, Kind> kKinds[] = {{"method", Kind::Method},
                                                        {"static", Kind::Static},
                                                        {"field", Kind::Value},
                                                        {"property", Kind::Value},
                                                        {"static-field", Kind::StaticValue},
                                                        {"static-property", Kind::StaticValue},
                                                        {"event", Kind::Event},
                                                        {"enum", Kind::Enumerator},
                                                        {"constructor", Kind::Constructor}};

/// Counts of arguments, as closed ranges, sorted and merged. "2+" is two or more.
using Counts = std::vector<std::pair<int, int>>;

struct Row {
  std::string file;
  int line = 0;
  std::string type, member, kindName, shape, note;
  Kind kind = Kind::Method;
  Counts counts;

  std::string Where() const { return fmt::format("{}:{} {}.{} ({} {})", file, line, type, member, kindName, shape); }
};

struct Table {
  std::vector<Row> rows;
  std::vector<std::string> malformed;
};

Counts Merged(Counts counts) {
  std::ranges::sort(counts);
  Counts merged;
  for (const auto& range : counts) {
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  return merged;
}

std::string Describe(const Counts& counts) {
  std::vector<std::string> pieces;
  for (const auto& [fewest, most] : counts) {
    if (most >= Overload::kAnyNumber) {
      pieces.push_back(fmt::format("{}+", fewest));
    } else {
      pieces.push_back(fewest == most ? std::to_string(fewest) : fmt::format("{}-{}", fewest, most));
    }
  }
  return Text::Join(pieces, ",");
}

std::optional<int> ParseNumber(std::string_view text) {
  int number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

/// "2", "1-3", "2+" and lists of them: "0,2-3".
std::optional<Counts> ParseCounts(std::string_view shape) {
  Counts counts;
  for (const std::string& piece : Text::Split(shape, ',')) {
    const size_t dash = piece.find('-');
    std::optional<int> fewest, most;
    if (piece.ends_with('+')) {
      fewest = ParseNumber(std::string_view(piece).substr(0, piece.size() - 1));
      most = Overload::kAnyNumber;
    } else if (dash == std::string::npos) {
      fewest = most = ParseNumber(piece);
    } else {
      fewest = ParseNumber(std::string_view(piece).substr(0, dash));
      most = ParseNumber(std::string_view(piece).substr(dash + 1));
    }
    if (!fewest || !most || *fewest < 0 || *fewest > *most) return std::nullopt;
    counts.emplace_back(*fewest, *most);
  }
  return Merged(counts);
}

/// Empty when the row's shape suits its kind.
std::string CheckShape(Row& row) {
  switch (row.kind) {
    case Kind::Method:
    case Kind::Static:
    case Kind::Constructor:
      if (const auto counts = ParseCounts(row.shape)) {
        row.counts = *counts;
        return "";
      }
      return "a count of arguments";
    case Kind::Value:
    case Kind::StaticValue:
      return row.shape == "get" || row.shape == "set" || row.shape == "get/set" ? "" : "get, set or get/set";
    case Kind::Event:
      return row.shape == "-" ? "" : "-";
    case Kind::Enumerator:
      return row.shape == "-" || ParseNumber(row.shape) ? "" : "an integer or -";
  }
  return "";
}

/// Empty when the row is well formed.
std::string Parse(const std::vector<std::string>& columns, Row& row) {
  // The note may be left off, with its tab.
  if (columns.size() != 4 && columns.size() != 5) return fmt::format("{} columns, expected 5", columns.size());
  row.type = columns[0];
  row.member = columns[1];
  row.kindName = columns[2];
  row.shape = columns[3];
  row.note = columns.size() == 5 ? columns[4] : "";
  const auto kind =
      std::ranges::find(kKinds, std::string_view(row.kindName), &std::pair<std::string_view, Kind>::first);
  if (kind == std::end(kKinds)) return "unknown kind '" + row.kindName + "'";
  row.kind = kind->second;
  if (row.type.empty() || row.member.empty()) return "a type and a member are needed";
  if (const std::string expected = CheckShape(row); !expected.empty())
    return fmt::format("shape '{}' of {}, expected {}", row.shape, row.kindName, expected);
  if (!row.note.empty() && !row.note.starts_with("claimed: ") && !row.note.starts_with("not exposed: "))
    return "a note starts with 'claimed: ' or 'not exposed: '";
  return "";
}

Table ReadTable(const std::filesystem::path& path) {
  Table table;
  std::ifstream file(path);
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    const std::string_view content = Text::TrimEnd(text, "\r");
    if (Text::Trim(content).empty() || content.starts_with('#')) continue;
    Row row{.file = path.filename().string(), .line = line};
    if (const std::string fault = Parse(Text::Split(content, '\t'), row); !fault.empty()) {
      table.malformed.push_back(fmt::format("{}:{}: {}", row.file, line, fault));
    } else {
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}

/// The tables lie below the project's root, the tests' working directory, or above the folder of a program run by hand.
std::filesystem::path TablesFolder() {
  for (auto folder = std::filesystem::current_path();; folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder / kTables)) return folder / kTables;
    if (folder == folder.parent_path()) return {};
  }
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  const auto folder = TablesFolder();
  if (folder.empty()) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".tsv") names.push_back(entry.path().stem().string());
  }
  std::ranges::sort(names);
  return names;
}

// ----- The bridge's description

/// As the bridge finds it: a class's own members hide those of its bases, and its parent's hide its interfaces'.
const Member* FindMember(const Class& wrapped, std::string_view name) {
  for (const Member& member : wrapped.members) {
    if (name == member.name && member.kind != Member::Kind::Constructor && member.kind != Member::Kind::Operator)
      return &member;
  }
  for (const Class* base : wrapped.bases) {
    if (const Member* found = FindMember(*base, name)) return found;
  }
  return nullptr;
}

/// A private method, which scripts reach only through `Bridge.Patch`.
const Member* FindPatched(const Class& wrapped, std::string_view name) {
  for (const Lua::Patch* patch : wrapped.patches) {
    if (patch->name() == name) return &patch->original();
  }
  for (const Class* base : wrapped.bases) {
    if (const Member* found = FindPatched(*base, name)) return found;
  }
  return nullptr;
}

/// A method that another class adds to this one's instances. Its first parameter is the object.
const Member* FindExtension(const Class& wrapped, std::string_view name) {
  for (const Class* other : Lua::AllClasses()) {
    for (const Member& member : other->members) {
      if (member.kind != Member::Kind::Extension || name != member.name) continue;
      const Class* extended = member.shape->type ? Lua::FindClass(member.shape->type()) : nullptr;
      if (extended ? wrapped.DerivesFrom(*extended) : wrapped.isObject) return &member;
    }
  }
  return nullptr;
}

bool IsEvent(const Member& value) {
  if (!value.shape) return false;
  const Shape& shape = *value.shape;
  return shape.kind == Shape::Kind::Callback ||
         (shape.kind == Shape::Kind::Object && shape.type && shape.type().DerivesFrom(TypeOf<EventBase>()));
}

/// In the words of the tables.
std::string KindOf(const Member& member) {
  switch (member.kind) {
    case Member::Kind::Value:
      return IsEvent(member) ? "event" : "field";
    case Member::Kind::StaticValue:
      return IsEvent(member) ? "static event" : "static-field";
    case Member::Kind::Constructor:
      return "constructor";
    case Member::Kind::Extension:
      return "static (an extension)";
    default:
      break;
  }
  const auto self = std::ranges::count(member.overloads, true, &Overload::takesSelf);
  if (self == 0) return "static";
  return self == std::ssize(member.overloads) ? "method" : "method and static";
}

/// Of the overloads that take the object, or of those that do not.
Counts CountsOf(const Member& member, bool takesSelf) {
  Counts counts;
  for (const Overload& overload : member.overloads) {
    if (overload.takesSelf == takesSelf) counts.emplace_back(overload.fewest, overload.most);
  }
  return Merged(counts);
}

// ----- The walk

class Walker {
 public:
  explicit Walker(TestClient& client) : m_client(client) {}

  /// Empty when the row holds.
  std::string Check(const Row& row) {
    const Any table = Call(m_find, {row.type}).front();
    if (table.empty()) return "no such type";
    const auto type = table.AsObject<Type>();
    const Class* wrapped = type ? Lua::FindClass(*type) : nullptr;
    if (!wrapped) return "a namespace or a value, not a type";
    switch (row.kind) {
      case Kind::Method:
      case Kind::Static:
        return CheckMethod(table, *wrapped, row);
      case Kind::Value:
      case Kind::StaticValue:
        return CheckValue(table, *wrapped, row);
      case Kind::Event:
        return CheckEvent(table, *wrapped, row);
      case Kind::Enumerator:
        return CheckEnumerator(table, row);
      case Kind::Constructor:
        return CheckConstructor(*wrapped, row);
    }
    return "";
  }

 private:
  std::string CheckMethod(const Any& table, const Class& wrapped, const Row& row) {
    const bool instance = row.kind == Kind::Method;
    const Member* method = FindMember(wrapped, row.member);
    const bool patchedOnly = !method && (method = FindPatched(wrapped, row.member));
    if (!method && instance) {
      if (const Member* extension = FindExtension(wrapped, row.member)) return CheckExtension(*extension, row);
    }
    if (!method) return "no such member";
    // An extension's own class offers it as a static method, whose first parameter is the object.
    if (method->get) return KindOf(*method) + ", expected " + row.kindName;
    const Counts counts = CountsOf(*method, instance);
    if (counts.empty()) return KindOf(*method) + ", expected " + row.kindName;
    // Every method is a function of the type's table too, where the object comes first.
    if (!patchedOnly && !Read(table, row.member).AsObject<Callable>()) return "not a function of " + row.type;
    if (const Any object = SingleInstance(table, wrapped); instance && !patchedOnly && !object.empty()) {
      if (!Read(object, row.member).AsObject<Callable>()) return "not a method of " + row.type + ".Instance";
    }
    return CompareCounts(counts, row);
  }

  std::string CheckExtension(const Member& extension, const Row& row) {
    Counts counts = CountsOf(extension, false);
    for (auto& [fewest, most] : counts) fewest = std::max(fewest - 1, 0), most = std::max(most - 1, 0);
    return CompareCounts(counts, row);
  }

  std::string CheckConstructor(const Class& wrapped, const Row& row) {
    const auto constructor = std::ranges::find(wrapped.members, Member::Kind::Constructor, &Member::kind);
    if (constructor == wrapped.members.end()) return "cannot be constructed";
    return CompareCounts(CountsOf(*constructor, false), row);
  }

  /// Each count that the row names must be accepted; further ones, as of a default that scripts may leave off, may.
  static std::string CompareCounts(const Counts& found, const Row& row) {
    const bool accepted = std::ranges::all_of(row.counts, [&](const auto& wanted) {
      return std::ranges::any_of(
          found, [&](const auto& range) { return range.first <= wanted.first && wanted.second <= range.second; });
    });
    if (accepted) return "";
    return fmt::format("takes {} arguments, expected {}", Describe(found), Describe(row.counts));
  }

  std::string CheckValue(const Any& table, const Class& wrapped, const Row& row) {
    const Member* value = FindMember(wrapped, row.member);
    if (!value) return FindPatched(wrapped, row.member) ? "private, reached only by patches" : "no such member";
    const bool isStatic = value->kind == Member::Kind::StaticValue;
    if (!value->get || isStatic != (row.kind == Kind::StaticValue))
      return KindOf(*value) + ", expected " + row.kindName;
    const std::string access = value->set ? "get/set" : "get";
    if (access != row.shape) return access + ", expected " + row.shape;
    // A static one is read, and written back, from Lua; an instance one is read from a singleton's instance.
    const Any owner = isStatic ? table : SingleInstance(table, wrapped);
    if (owner.empty()) return "";
    const auto [read, current] = Try(m_read, {owner, row.member});
    if (!read) return "cannot be read: " + current.ToString();
    if (!isStatic) return "";
    if (const auto [written, fault] = Try(m_write, {table, row.member, current}); value->set && !written)
      return "cannot be written: " + fault.ToString();
    return "";
  }

  std::string CheckEvent(const Any& table, const Class& wrapped, const Row& row) {
    const Member* event = FindMember(wrapped, row.member);
    if (!event) return "no such member";
    if (!event->get || !IsEvent(*event)) return KindOf(*event) + ", expected event";
    const Any owner = event->kind == Member::Kind::StaticValue ? table : SingleInstance(table, wrapped);
    if (owner.empty()) return "";
    const auto [read, fault] = Try(m_read, {owner, row.member});
    return read ? "" : "cannot be read: " + fault.ToString();
  }

  std::string CheckEnumerator(const Any& table, const Row& row) {
    const Any value = Read(table, row.member);
    if (value.empty()) return "no such value";
    if (value.kind() != Any::Kind::Integer) return "not an integer but " + value.ToString();
    if (row.shape != "-" && value.As<int64_t>() != *ParseNumber(row.shape))
      return fmt::format("is {}, expected {}", value.As<int64_t>(), row.shape);
    return "";
  }

  /// The object of a singleton, through which scripts reach its instance members; nothing for other types.
  Any SingleInstance(const Any& table, const Class& wrapped) {
    const Member* instance = FindMember(wrapped, "Instance");
    if (!instance || instance->kind != Member::Kind::StaticValue) return {};
    const Any object = Read(table, "Instance");
    return object.object() && wrapped.type->IsInstance(*object.object()) ? object : Any();
  }

  /// Nothing when reading fails.
  Any Read(const Any& table, const std::string& name) {
    const auto [read, value] = Try(m_read, {table, name});
    return read ? value : Any();
  }

  /// Whether the call succeeded, and its result or its error.
  std::pair<bool, Any> Try(const Ref<LuaFunction>& function, std::vector<Any> arguments) {
    const auto results = Call(function, std::move(arguments));
    return {results[0].As<bool>(), results[1]};
  }

  std::array<Any, 2> Call(const Ref<LuaFunction>& function, const std::vector<Any>& arguments) {
    std::array<Any, 2> results;
    function->Call(arguments, results);
    return results;
  }

  Ref<LuaFunction> Function(std::string_view source) { return m_client.Lua(source).As<Ref<LuaFunction>>(); }

  TestClient& m_client;
  const Ref<LuaFunction> m_find = Function(R"(return function(path)
    local found = _G
    for part in path:gmatch("[^.]+") do
      local ok, value = pcall(function() return found[part] end)
      if not ok or value == nil then return nil end
      found = value
    end
    return found
  end)");
  const Ref<LuaFunction> m_read =
      Function("return function(owner, name) return pcall(function() return owner[name] end) end");
  const Ref<LuaFunction> m_write =
      Function("return function(owner, name, value) return pcall(function() owner[name] = value end) end");
};

// ----- The tests

int CountNoted(const Table& table, std::string_view note) {
  return static_cast<int>(
      std::ranges::count_if(table.rows, [&](const Row& row) { return row.note.starts_with(note); }));
}

/// "core: 323 rows, 2 claimed, 36 not exposed".
std::string Tally(std::string_view area, const Table& table) {
  return fmt::format("{}: {} rows, {} claimed, {} not exposed", area, table.rows.size(), CountNoted(table, "claimed: "),
                     CountNoted(table, "not exposed: "));
}

/// Lists the rows with a note.
void PrintNoted(const Table& table) {
  for (const Row& row : table.rows) {
    if (!row.note.empty()) fmt::print("  {} {}\n", row.Where(), row.note);
  }
}

// Also gives the size of the table by area, and every claimed row with its reason.
TEST(Members, EveryAreaHasATable) {
  EXPECT_FALSE(TablesFolder().empty()) << "no folder " << kTables << " at or above " << std::filesystem::current_path();
  EXPECT_FALSE(TableNames().empty());
  std::vector<Table> tables;
  size_t rows = 0;
  for (const std::string& area : TableNames()) {
    tables.push_back(ReadTable(TablesFolder() / (area + ".tsv")));
    rows += tables.back().rows.size();
    fmt::print("{}\n", Tally(area, tables.back()));
  }
  fmt::print("{} rows in all\nclaimed:\n", rows);
  for (const Table& table : tables) {
    for (const Row& row : table.rows) {
      if (row.note.starts_with("claimed: ")) fmt::print("  {} {}\n", row.Where(), row.note);
    }
  }
}

class MembersOf : public testing::TestWithParam<std::string> {};

TEST_P(MembersOf, EveryRowHoldsInTheClient) {
  const Table table = ReadTable(TablesFolder() / (GetParam() + ".tsv"));
  TestClient client;
  Walker walker(client);
  std::vector<std::string> failing = table.malformed;
  for (const Row& row : table.rows) {
    const std::string problem = walker.Check(row);
    if (row.note.empty() && !problem.empty()) failing.push_back(row.Where() + ": " + problem);
    if (!row.note.empty() && problem.empty()) failing.push_back(row.Where() + ": holds as written, against its note");
  }
  fmt::print("{}\n", Tally(GetParam(), table));
  PrintNoted(table);
  EXPECT_TRUE(failing.empty()) << failing.size() << " of " << table.rows.size() + table.malformed.size()
                               << " rows fail:\n"
                               << Text::Join(failing, "\n");
}

INSTANTIATE_TEST_SUITE_P(Tables, MembersOf, testing::ValuesIn(TableNames()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MembersOf);

}  // namespace

#include "ui/framework/core/cfg/cfg_record.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/text/text.h"
#include "ui/framework/core/cfg/cfg_records.h"

namespace UI::UiCfg {

namespace {

using Json = nlohmann::json;
using Field = CfgRecord::Field;

const Type* RecordClassOf(const Shape& shape) {
  if (shape.kind != Shape::Kind::Object || !shape.type) return nullptr;
  const Type& type = shape.type();
  return type.DerivesFrom(TypeOf<CfgRecord>()) ? &type : nullptr;
}

std::vector<Field> MakeFields(const Type& recordClass) {
  if (!recordClass.DerivesFrom(TypeOf<CfgRecord>())) {
    throw InvalidArgument("{} is no record class of the UI configuration", recordClass.name());
  }
  std::vector<Field> fields;
  for (const Type::Member* member : recordClass.StoredFields()) {
    const Shape& shape = *member->shape;
    Field field{CfgRecord::KeyOf(member->name), member, Field::Kind::Text, nullptr};
    if (shape.kind == Shape::Kind::Object) {
      field.kind = Field::Kind::Record;
      field.recordClass = RecordClassOf(shape);
    } else if (shape.kind == Shape::Kind::Sequence) {
      field.kind = Field::Kind::List;
      field.recordClass = shape.element ? RecordClassOf(*shape.element) : nullptr;
    }
    const bool fits = field.kind == Field::Kind::Text ? shape.kind == Shape::Kind::Text : field.recordClass != nullptr;
    if (!fits) {
      throw InvalidArgument("{}.{} is neither a text, a record nor a list of records", recordClass.name(),
                            member->name);
    }
    fields.push_back(std::move(field));
  }
  if (fields.size() > 64) throw InvalidArgument("{} has more keys than a record can mark", recordClass.name());
  return fields;
}

/// An empty record of the class, with its records and lists empty too.
Ref<CfgRecord> MakeRecord(const Type& recordClass) {
  const Ref<CfgRecord> record = Cast<CfgRecord>(recordClass.Create());
  if (!record) throw InvalidArgument("{} cannot be made", recordClass.name());
  return record;
}

}  // namespace

/// Fills records from JSON through their classes' fields. It marks each key that the file gave.
class CfgRecordReader {
 public:
  static void ReadRecord(CfgRecord& record, const Json& json, const std::string& path) {
    if (!json.is_object()) {
      throw FormatError("{} is one {} record in the UI configuration", path, record.GetType().shortName());
    }
    const std::vector<Field>& fields = record.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
      const Field& field = fields[i];
      const auto found = json.find(field.key);
      // A record or a list written as null reads as one that the file left out.
      if (found == json.end() || (found->is_null() && field.kind != Field::Kind::Text)) continue;
      const std::string at = path + "." + field.key;
      switch (field.kind) {
        case Field::Kind::Text:
          if (!found->is_string()) throw FormatError("{} is a text in the UI configuration, not {}", at, found->dump());
          field.member->set(record, found->get<std::string>());
          break;
        case Field::Kind::Record:
          ReadRecord(*RecordIn(record, field), *found, at);
          break;
        case Field::Kind::List:
          ReadList(*ListIn(record, field), *field.recordClass, *found, at);
          break;
      }
      record.m_given |= uint64_t(1) << i;
    }
  }

 private:
  /// The field's record, made when a script has taken it away.
  static Ref<CfgRecord> RecordIn(CfgRecord& record, const Field& field) {
    if (const Ref<CfgRecord> held = Cast<CfgRecord>(field.member->get(record).object())) return held;
    const Ref<CfgRecord> made = MakeRecord(*field.recordClass);
    field.member->set(record, Ref<Object>(made));
    return made;
  }

  static Ref<ListBase> ListIn(CfgRecord& record, const Field& field) {
    if (const Ref<ListBase> held = Cast<ListBase>(field.member->get(record).object())) return held;
    field.member->set(record, New<List<Ref<Object>>>());
    return Cast<ListBase>(field.member->get(record).object());
  }

  static void ReadList(ListBase& list, const Type& entryClass, const Json& json, const std::string& path) {
    if (!json.is_array()) throw FormatError("{} is a list of {} in the UI configuration", path, entryClass.shortName());
    for (size_t i = 0; i < json.size(); ++i) {
      // An entry that the file wrote as null stays none.
      if (json[i].is_null()) {
        list.Add(Any());
        continue;
      }
      const Ref<CfgRecord> entry = MakeRecord(entryClass);
      ReadRecord(*entry, json[i], fmt::format("{}[{}]", path, i));
      list.Add(Ref<Object>(entry));
    }
  }
};

Ref<JsonCfgs> CfgRecord::ReadFile(std::string_view json) { return Read<JsonCfgs>(json); }

Ref<CfgRecord> CfgRecord::Read(std::string_view json, const Type& recordClass) {
  Json parsed;
  try {
    parsed = Json::parse(json);
  } catch (const Json::exception& error) {  // a number beyond a double is out of range, not a parse error
    throw FormatError("the UI configuration is not JSON: {}", error.what());
  }
  const Ref<CfgRecord> record = MakeRecord(recordClass);
  CfgRecordReader::ReadRecord(*record, parsed, std::string(recordClass.shortName()));
  return record;
}

std::string CfgRecord::KeyOf(std::string_view fieldName) {
  std::string key(fieldName);
  if (!key.empty()) key[0] = Text::ToLower(key[0]);
  return key;
}

const std::vector<Field>& CfgRecord::FieldsOf(const Type& recordClass) {
  static std::mutex mutex;
  static std::map<const Type*, std::vector<Field>> known;
  const std::lock_guard lock(mutex);
  auto found = known.find(&recordClass);
  if (found == known.end()) found = known.emplace(&recordClass, MakeFields(recordClass)).first;
  return found->second;
}

const std::vector<Field>& CfgRecord::fields() const {
  if (!m_fields) m_fields = &FieldsOf(GetType());
  return *m_fields;
}

bool CfgRecord::Gave(size_t fieldIndex) const {
  if (fieldIndex < 64 && ((m_given >> fieldIndex) & 1)) return true;
  const std::vector<Field>& all = fields();
  if (fieldIndex >= all.size()) return false;
  const Any value = all[fieldIndex].member->get(const_cast<CfgRecord&>(*this));
  switch (all[fieldIndex].kind) {
    case Field::Kind::Text:
      return !value.text().empty();
    case Field::Kind::Record: {
      const Ref<CfgRecord> record = Cast<CfgRecord>(value.object());
      return record && record->isGiven();
    }
    case Field::Kind::List: {
      const Ref<ListBase> list = Cast<ListBase>(value.object());
      return list && list->Count() > 0;
    }
  }
  return false;
}

bool CfgRecord::isGiven() const {
  for (size_t i = 0; i < fields().size(); ++i) {
    if (Gave(i)) return true;
  }
  return false;
}

bool CfgRecord::Has(const std::string& key) const {
  const std::vector<Field>& all = fields();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].key == key) return Gave(i);
  }
  return false;
}

std::vector<std::string> CfgRecord::Keys() const {
  std::vector<std::string> keys;
  const std::vector<Field>& all = fields();
  for (size_t i = 0; i < all.size(); ++i) {
    if (Gave(i)) keys.push_back(all[i].key);
  }
  return keys;
}

Ref<CfgRecord> CfgRecord::GivenRecord(std::string_view key) const {
  const std::vector<Field>& all = fields();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].key != key) continue;
    if (all[i].kind != Field::Kind::Record || !Gave(i)) return nullptr;
    return Cast<CfgRecord>(all[i].member->get(const_cast<CfgRecord&>(*this)).object());
  }
  return nullptr;
}

}  // namespace UI::UiCfg

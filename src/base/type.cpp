#include "base/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "base/text/text.h"

namespace {

struct Registry {
  static Registry& Instance() {
    static auto& registry = *new Registry;
    return registry;
  }

  std::mutex mutex;
  std::unordered_map<const std::type_info*, Type*> byInfo;
  std::unordered_map<std::string_view, Type*> byName;
};

std::string DottedName(const std::type_info& info) {
  return Text::Replace(Text::Replace(Demangle(info.name()), "(anonymous namespace)::", ""), "::", ".");
}

}  // namespace

std::string Demangle(const char* symbol) {
  char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
  std::string text = readable ? readable : symbol;
  std::free(readable);
  return text;
}

const Type& Type::Of(const std::type_info& info, InstanceTest test) {
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  Type*& type = registry.byInfo[&info];
  if (!type) {
    type = new Type(DottedName(info));
    registry.byName.emplace(type->m_name, type);
  }
  if (test) type->m_instanceTest = test;
  return *type;
}

Ref<const Type> Type::Find(std::string_view name) {
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : found->second;
}

std::string_view Type::shortName() const {
  const size_t dot = m_name.rfind('.', m_name.find('<'));
  return std::string_view(m_name).substr(dot == std::string::npos ? 0 : dot + 1);
}

bool Type::IsInstance(const Object& object) const {
  const InstanceTest test = m_instanceTest.load(std::memory_order_relaxed);
  return test ? test(object) : &object.GetType() == this;
}

bool Type::DerivesFrom(const Type& other) const { return this == &other || (m_base && m_base->DerivesFrom(other)); }

std::vector<const Type::Member*> Type::Members(std::vector<Member> Type::*table) const {
  std::vector<const Member*> members;
  if (m_base) members = m_base->Members(table);
  for (const Member& member : this->*table) members.push_back(&member);
  return members;
}

const std::vector<const Type::Member*>& Type::StoredFields() const {
  // Through the base's own list, so that it too takes no field after this.
  std::call_once(m_storedListing, [this] {
    std::vector<const Member*> fields = m_base ? m_base->StoredFields() : std::vector<const Member*>();
    for (const Member& field : m_stored) fields.push_back(&field);
    m_storedFields = std::move(fields);
  });
  return *m_storedFields;
}

std::vector<const Type::Member*> Type::Properties() const { return Members(&Type::m_properties); }

template <class Entry>
const Entry* Type::FindInherited(std::vector<Entry> Type::*table, std::string_view name) const {
  for (const Type* type = this; type; type = type->m_base) {
    for (const Entry& entry : type->*table) {
      if (entry.name == name) return &entry;
    }
  }
  return nullptr;
}

const Type::Member* Type::FindStored(std::string_view name) const { return FindInherited(&Type::m_stored, name); }

const Type::Member* Type::FindProperty(std::string_view name) const { return FindInherited(&Type::m_properties, name); }

const Type::TextMethod* Type::FindTextMethod(std::string_view name) const {
  return FindInherited(&Type::m_textMethods, name);
}

std::string Type::NameOf(int64_t value) const {
  const auto found = std::ranges::find(m_enumerators, value, &Enumerator::value);
  return found == m_enumerators.end() ? std::to_string(value) : std::string(found->name);
}

std::optional<int64_t> Type::ValueOf(std::string_view name, bool ignoreCase) const {
  for (const Enumerator& entry : m_enumerators) {
    if (ignoreCase ? Text::EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
  }
  return std::nullopt;
}

bool Type::Accepts(int64_t value) const {
  for (const Enumerator& entry : m_enumerators) {
    if (entry.value == value) return true;
  }
  return m_bits != 0 && (value & ~m_bits) == 0;
}

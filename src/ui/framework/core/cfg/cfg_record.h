#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/list.h"
#include "base/type.h"

namespace UI::UiCfg {

class JsonCfgs;

/// What every record class of the UI configuration file shares. A record class lists its keys as stored public
/// fields, in the file's order and after those of its base; a field is named by its key with the first letter
/// upper-cased ("CfgID" holds "cfgID"). A field holds a text, one record (`Ref<Class>`) or a list of records
/// (`Ref<List<Ref<Class>>>`); records and lists start empty and are never none after a read.
///
/// A record also remembers which of its keys the file gave, so that a style can tell a key or a part that the file
/// left out from one that it gave empty. A key counts as given, too, once it holds something: a text that is not
/// empty, a record with a given key, a list with an entry. So a record that a script fills counts as the file would.
class CfgRecord : public Object {
 public:
  /// One key of a record class, found from the class's type information.
  struct NATIVE Field {
    enum class Kind { Text, Record, List };
    std::string key;  ///< "cfgID"
    const Type::Member* member;
    Kind kind;
    const Type* recordClass;  ///< of a record, or of a list's entries; null for a text
  };

  /// Reads a whole configuration file. Throws `FormatError` for text that is not JSON, a root that is not an object,
  /// or a value of the wrong kind for its key: a number where a text belongs, a list where one record belongs.
  static Ref<JsonCfgs> ReadFile(std::string_view json);
  /// Reads one record of a class, as `ReadFile` reads the root.
  template <class Record>
  static Ref<Record> Read(std::string_view json) {
    return Cast<Record>(Read(json, TypeOf<Record>()));
  }
  NATIVE static Ref<CfgRecord> Read(std::string_view json, const Type& recordClass);

  /// Whether the key ("cfgID") is given. A record that the file left out, or wrote as null, gave none.
  bool Has(const std::string& key) const;
  /// Whether the key of `fields()[fieldIndex]` is given.
  NATIVE bool Gave(size_t fieldIndex) const;
  /// Whether any key is given.
  PROPERTY bool isGiven() const;
  /// The given keys, in the class's order.
  PROPERTY std::vector<std::string> Keys() const;
  /// The record under `key` when it is given; none when it is not, or when `key` holds no record.
  NATIVE Ref<CfgRecord> GivenRecord(std::string_view key) const;

  /// The keys of a record class, those of its bases first. Throws `InvalidArgument` for a class that is no record
  /// class, or whose fields are not all texts, records and lists of records.
  NATIVE static const std::vector<Field>& FieldsOf(const Type& recordClass);
  NATIVE const std::vector<Field>& fields() const;
  /// The key that a field stands for: its name with the first letter lower-cased.
  NATIVE static std::string KeyOf(std::string_view fieldName);

 private:
  friend class CfgRecordReader;

  uint64_t m_given = 0;                                  ///< a bit for each key, by its place in `fields()`
  mutable const std::vector<Field>* m_fields = nullptr;  ///< found on first use, once the class is complete
};

}  // namespace UI::UiCfg

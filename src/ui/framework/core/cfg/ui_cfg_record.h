#pragma once

#include <string>
#include <variant>
#include <vector>

#include "base/list.h"

namespace UI::UiCfg {

/// One record of the UI configuration file: a JSON object whose leaves are all texts. Each record has a class that
/// fixes its keys, their order (those of its base class first) and whether each holds a text, a record or a list of
/// records. A record keeps only the keys that the file gave, in its class's order; keys the class does not know are
/// left out.
class UiCfgRecord : public Object {
 public:
  using Records = List<Ref<UiCfgRecord>>;

  /// Reads a whole configuration file into its root record, of class "JsonCfgs". Throws `FormatError` for text that is
  /// not JSON, a root that is not an object, or a value of the wrong kind for its key: a number where a text belongs,
  /// a list where one record belongs.
  static Ref<UiCfgRecord> ReadFile(std::string_view json);
  /// Reads one record of a class.
  static Ref<UiCfgRecord> Read(std::string_view json, const std::string& className);
  /// An empty record: every text empty, every list empty.
  explicit UiCfgRecord(std::string className);

  PROPERTY const std::string& className() const { return m_className; }
  /// The keys that the file gave, in the class's order.
  PROPERTY std::vector<std::string> Keys() const;
  /// Whether the file gave the key.
  bool Has(const std::string& key) const;

  /// The empty text when the file did not give it.
  const std::string& Text(const std::string& key) const;
  /// None when the file did not give it.
  Ref<UiCfgRecord> FindRecord(const std::string& key) const;
  /// An empty record of the key's class when the file did not give it.
  Ref<UiCfgRecord> Record(const std::string& key) const;
  /// An empty list when the file did not give it. An entry that the file wrote as null is none.
  Ref<Records> RecordList(const std::string& key) const;

  /// Whether `key` is a text key of this record's class, given or not.
  bool IsTextKey(const std::string& key) const;
  /// Text and record keys of the class, those of its bases first.
  NATIVE static const std::vector<std::string>& KeysOfClass(const std::string& className);

  using Value = std::variant<std::string, Ref<UiCfgRecord>, Ref<Records>>;
  NATIVE const std::vector<std::pair<std::string, Value>>& entries() const { return m_entries; }
  NATIVE void Set(const std::string& key, Value value);

 private:
  const Value* Find(const std::string& key) const;

  std::string m_className;
  std::vector<std::pair<std::string, Value>> m_entries;  ///< in the class's key order
};

}  // namespace UI::UiCfg

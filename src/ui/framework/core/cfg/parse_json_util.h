#pragma once

#include <string>

#include "base/dictionary.h"

namespace Common::Common {

/// Finds, anywhere in a tree of configuration records and lists, the records that carry a given key, by the key's
/// text.
class ParseJsonUtil {
 public:
  /// What the last search found: the key's text -> the record. A later record of the same text replaces an earlier.
  PROPERTY static Dictionary<std::string, Ref<Object>>& Dic();

  /// Empties `Dic`, then walks `obj`: a record whose class has the key `targetStr` is entered and not searched
  /// further; any other record is searched through its records and lists, and a list through its entries.
  static void ParstJsonObj(const std::string& targetStr, const Any& obj);
  /// The step for a list.
  static void ParseGenericTypeObj(const std::string& targetStr, const Any& obj);

 private:
  static void Walk(const std::string& targetStr, const Any& obj);
};

}  // namespace Common::Common

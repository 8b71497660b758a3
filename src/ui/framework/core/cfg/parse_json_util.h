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

  /// Empties `Dic`, then walks `obj`: a record whose class has the field `targetStr` (by its name, "CfgID", or its
  /// key, "cfgID") is entered under the field's text, or the class name of the record or list it holds, and is not
  /// searched further; any other record is searched through the records and lists that the file gave it, and a list
  /// through its entries.
  static void ParstJsonObj(const std::string& targetStr, const Any& obj);
  /// The step for a list.
  static void ParseGenericTypeObj(const std::string& targetStr, const Any& obj);

 private:
  static void Walk(const std::string& targetStr, const Any& obj);
};

}  // namespace Common::Common

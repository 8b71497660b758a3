/*
 * Converts each entry of a table or dictionary through `Any`; entries already in `to` stay unless
 * a key matches.
 */
#include "base/dictionary.h"

void Detail::CopyEntries(const Any& from, DictionaryBase& to) {
  if (const auto table = from.AsObject<ForeignTable>()) {
    for (const auto& [key, value] : table->Entries()) to.SetItem(key, value);
  } else if (const auto map = from.AsObject<DictionaryBase>()) {
    for (const Any& key : map->Keys()) to.SetItem(key, map->GetItem(key));
  } else {
    from.ThrowNotA("a dictionary");
  }
}

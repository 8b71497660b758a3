#pragma once

#include <unordered_map>

#include "core/core_singleton.h"
#include "core/utility/data_table_utils.h"
#include "script/bridge/lua_value.h"

/// The scripts' functions for reading the game's data tables. The client never calls them itself: they are there for
/// code that scripts patch in. Each stays empty when the scripts do not define it.
class TableCallLua final : public CoreSingleton<TableCallLua> {
 public:
  using GetEntryForInt = Delegate<Ref<LuaTable>(const std::string& tableName, int iEntryKey, int index, int count)>;
  using GetEntryForString =
      Delegate<Ref<LuaTable>(const std::string& tableName, const std::string& iEntryKey, int index, int count)>;
  using GetEntryFromIndex = Delegate<Ref<LuaTable>(const std::string& tableName, int index, int count)>;
  using GetEntryCount = Delegate<int(const std::string& tableName)>;
  using GetEntryIndexFromKey = Delegate<int(const std::string& tableName, const Any& iEntryKey)>;

  /// Binds the functions anew.
  void Init();
  /// Keeps a row as entry `index` of the `count` that its table has, and under its key when it has one.
  void AddTableData(int typeIndex, const Ref<IDataTableBase>& data, int index, int count, const Any& iEntryKey);

  GetEntryForInt m_getEntryForInt;
  GetEntryForString m_getEntryForString;
  GetEntryFromIndex getEntryFromIndex;
  GetEntryCount getEntryCount;
  GetEntryIndexFromKey getEntryIndexFromKey;
  std::vector<std::string> m_TableNames;

 private:
  // By type index. Tables can be long and sparsely filled.
  std::unordered_map<int, std::unordered_map<Any, Ref<IDataTableBase>>> m_DataTableDics;
  std::unordered_map<int, std::unordered_map<int, Ref<IDataTableBase>>> m_DataTableLists;
};

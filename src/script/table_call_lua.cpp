/*
 * Binds the scripts' table functions as callbacks, and files data rows by type index under their
 * position and, if they have one, their key.
 */
#include "script/table_call_lua.h"

#include "script/lua_manager.h"

void TableCallLua::Init() {
  const LuaManager& lua = LuaManager::Instance();
  m_getEntryForInt = lua.Bind<GetEntryForInt>("__OnTableDataGetEntry");
  // The same global as above, bound a second time for text keys.
  m_getEntryForString = lua.Bind<GetEntryForString>("__OnTableDataGetEntry");
  getEntryFromIndex = lua.Bind<GetEntryFromIndex>("__OnTableDataGetEntryFromIndex");
  getEntryCount = lua.Bind<GetEntryCount>("__OnTableDataGetEntryCount");
  getEntryIndexFromKey = lua.Bind<GetEntryIndexFromKey>("__OnTableDataGetEntryIndexFromKey");
  m_TableNames.clear();
}

void TableCallLua::AddTableData(int typeIndex, const Ref<IDataTableBase>& data, int index, int count,
                                const Any& iEntryKey) {
  CheckIndex(index, count);
  // A later row with the same key or index replaces the earlier one.
  if (!iEntryKey.empty()) m_DataTableDics[typeIndex][iEntryKey] = data;
  m_DataTableLists[typeIndex][index] = data;
}

/*
 * Answers each lookup with a logged error and an empty result; the name and type lookups share
 * LogUnknown, which also puts the requested type into the message.
 */
#include "core/utility/data_table_utils.h"

#include "core/log/log_system.h"

namespace {

void LogUnknown(EDatableType type) { LogSystem::LogError("Get name from type error.{}", EnumName(type)); }

}  // namespace

Ref<IDataTableBase> DataTableUtils::GetDataTable(EDatableType) {
  LogSystem::LogError("Get datatable from type error.");
  return nullptr;
}

std::optional<std::string> DataTableUtils::GetNameFromType(EDatableType type) {
  LogUnknown(type);
  return std::nullopt;
}

Ref<const Type> DataTableUtils::GetTypeFromType(EDatableType type) {
  LogUnknown(type);
  return nullptr;
}

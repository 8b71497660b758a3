#pragma once

#include <optional>
#include <string>

#include "base/type.h"

enum class EDatableType { None = -1, Count };

class IDataTableBase {
 public:
  virtual ~IDataTableBase() = default;
  virtual ::EDatableType EDatableType() const = 0;
};

/// The registry of the client's own data tables. They all live in the scripts, so every lookup logs an error and gives
/// nothing.
class DataTableUtils {
 public:
  static Ref<IDataTableBase> GetDataTable(EDatableType type);
  static std::optional<std::string> GetNameFromType(EDatableType type);
  static Ref<const Type> GetTypeFromType(EDatableType type);
};

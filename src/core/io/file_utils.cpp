/*
 * Cuts a name at its last dot; a name without one stays whole.
 */
#include "core/io/file_utils.h"

std::string FileUtils::ChangeExtension(const std::string& name, const std::string& newExtension) {
  return RemoveFileExtent(name) + "." + newExtension;
}

std::string FileUtils::RemoveFileExtent(const std::string& name) { return name.substr(0, name.rfind('.')); }

#pragma once

#include <span>
#include <string>

#include "base/list.h"

/// Files by full path, with none of `FileSystem`'s checks. Safe on any thread. Failures throw `IoError`.
namespace Disk {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
/// 0 for a missing file.
int64_t FileSize(const std::string& path);

/// With its missing ancestors.
void CreateDirectory(const std::string& path);
/// The directory that `path` would lie in.
void CreateParentDirectory(const std::string& path);

Bytes ReadFile(const std::string& path);
/// Decoded as its byte-order mark says, else as UTF-8.
std::string ReadText(const std::string& path);

/// These two make the missing directories and replace the file in one step: a crash or a full disk leaves the old one.
void WriteFile(const std::string& path, std::span<const uint8_t> bytes);
void CopyFile(const std::string& from, const std::string& to);

/// Replaces `to`.
void MoveFile(const std::string& from, const std::string& to);
/// These two do nothing when there is no such file or directory.
void DeleteFile(const std::string& path);
void DeleteDirectory(const std::string& path);

}  // namespace Disk

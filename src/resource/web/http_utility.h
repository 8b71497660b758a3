#pragma once

#include <string>

#include "base/delegate.h"

/// Texts for the web, and the way to the application's read-only files.
class HttpUtility {
 public:
  HttpUtility() = delete;

  static std::string UrlEncode(std::string_view content);
  static std::string UrlDecode(std::string_view content);
  /// Four numbers up to 255 with dots between them, and nothing else.
  static bool CheckIsIp(std::string_view ip);
  static std::string ReplaceUrl(std::string_view url, std::string_view oldText, std::string_view newText);
  /// Removes all white space, not only at the ends.
  static std::string TrimStr(std::string_view str);
  static std::string EncodeBase64(const std::optional<std::string>& value);
  /// Throws `FormatError` for anything but Base64.
  static std::string DecodeBase64(const std::optional<std::string>& value);

  // `relativePath` begins with "/". These answer in a later frame, except that a path with ".." gets false at once.
  static void CheckStmFileExists(const std::string& relativePath, const Delegate<void(bool exists)>& onResult);
  /// To the same place under the writable path.
  static void CopyFileStmToPst(const std::string& relativePath, const Delegate<void(bool copied)>& onComplete);
};

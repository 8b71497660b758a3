/*
 * Converts text for URLs and Base64, checks IP addresses, and reads the application's own files
 * through web requests. The text helpers keep no state; both decoders finish with `Utf8::Repair`,
 * because decoded bytes need not form valid UTF-8. The two file methods follow one path: check the
 * relative name, fetch from `appFilesPath`, then report a bool from the request's callback.
 */
#include "resource/web/http_utility.h"

#include <algorithm>

#include "base/text/base64.h"
#include "base/text/text.h"
#include "base/text/utf8.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"
#include "engine/web/url.h"
#include "resource/internal/fetch.h"

namespace {

using Engine::Application;
using Engine::WebRequest;

bool IsIpNumber(const std::string& digits) {
  // The tests run in this order because the first three keep `std::stoi` from throwing on empty,
  // non-numeric or huge text. "255" and "007" pass, "256" fails by value and "0001" by length.
  return !digits.empty() && digits.size() <= 3 && std::ranges::all_of(digits, Text::IsDigit) &&
         std::stoi(digits) <= 255;
}

/// Without the separator, a path that lacks its own would name a neighbour of the root.
std::string Below(const std::string& root, const std::string& relativePath) {
  return root + (relativePath.starts_with('/') ? "" : "/") + relativePath;
}

}  // namespace

std::string HttpUtility::UrlEncode(std::string_view content) { return Engine::Url::Escape(content); }
std::string HttpUtility::UrlDecode(std::string_view content) { return Utf8::Repair(Engine::Url::Unescape(content)); }

bool HttpUtility::CheckIsIp(std::string_view ip) {
  const std::vector<std::string> numbers = Text::Split(ip, '.');
  return numbers.size() == 4 && std::ranges::all_of(numbers, IsIpNumber);
}

std::string HttpUtility::ReplaceUrl(std::string_view url, std::string_view oldText, std::string_view newText) {
  return Text::Replace(url, oldText, newText);
}

std::string HttpUtility::TrimStr(std::string_view str) {
  std::u32string characters = Utf8::Decode(str);
  // Works on decoded characters, so one that takes several bytes is tested and removed as a whole.
  std::erase_if(characters, Utf8::IsWhiteSpace);
  return Utf8::Encode(characters);
}

std::string HttpUtility::EncodeBase64(const std::optional<std::string>& value) {
  return Text::ToBase64(value.value_or(""));
}

std::string HttpUtility::DecodeBase64(const std::optional<std::string>& value) {
  return Utf8::Repair(Text::FromBase64(value.value_or("")));
}

void HttpUtility::CheckStmFileExists(const std::string& relativePath, const Delegate<void(bool)>& onResult) {
  if (!FileSystem::CheckRelativeName(relativePath)) return static_cast<void>(onResult.TryInvoke(false));

  // The delegate is captured by value, since the reference parameter may be gone when the answer
  // comes.
  Fetch(WebRequest::Get(Below(Application::appFilesPath(), relativePath)), [onResult](WebRequest& file) {
    LogSystem::Log("HttpUtility.CheckStmFileExistsIE, path = {}, www.result = {}", file.url(), file.resultName());
    onResult.TryInvoke(file.error().empty());
  });
}

void HttpUtility::CopyFileStmToPst(const std::string& relativePath, const Delegate<void(bool)>& onComplete) {
  if (!FileSystem::CheckRelativeName(relativePath)) return static_cast<void>(onComplete.TryInvoke(false));

  const std::string destination = Below(Application::dataPath(), relativePath);
  Fetch(WebRequest::Get(Below(Application::appFilesPath(), relativePath)), [=](WebRequest& file) {
    LogSystem::Log("HttpUtility.CopyFileStmToPstIE, destPath = {}, www.result = {}", destination, file.resultName());
    // The `&&` keeps a failed request from writing over a file that is already at the destination.
    onComplete.TryInvoke(file.error().empty() && Engine::Guarded([&] { Disk::WriteFile(destination, file.data()); }));
  });
}

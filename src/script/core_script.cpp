/*
 * Offers scripts a set of static helpers for logging, text, digests, buffers and files, and lets
 * C++ call two global Lua functions. Those functions are looked up by name on first use and kept
 * in static slots. The helpers that write files or check buffers catch `Error` and report failure
 * through their result, so a caller has to look at that result. File output from both public
 * writers passes through `WriteDataFile`, which claims a name and gives it back.
 */
#include "script/core_script.h"

#include <bit>

#include "base/digest.h"
#include "base/scope_exit.h"
#include "base/text/base64.h"
#include "base/text/number.h"
#include "base/text/regex.h"
#include "base/text/text.h"
#include "base/text/utf8.h"
#include "core/config/global_config.h"
#include "core/io/file_system.h"
#include "core/io/lzma.h"
#include "core/io/memory_stream.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "core/message/notify_base.h"
#include "core/utility/date_time.h"
#include "engine/platform/device.h"
#include "script/lua_manager.h"

using Memory::MemoryAllocator;
using Memory::MemoryBuffer;

namespace {

template <class Callback>
const Callback& Cached(Callback& slot, std::string_view global) {
  // While the slot is empty the lookup is repeated on every call, so a script may define the
  // global late. A filled slot is used as it is, even if the global has been assigned anew.
  if (!slot) slot = LuaManager::Instance().Bind<Callback>(global);
  return slot;
}

std::string HexDigest(Digest::Algorithm algorithm, std::string_view text, std::optional<std::string_view> format) {
  const std::string digits = Digest(algorithm).Add(text).Finish();
  // Only the exact text `X2` asks for capitals. A missing format, `x2` or anything else leaves the
  // digits as the digest gave them.
  return format == "X2" ? Text::ToUpper(digits) : digits;
}

bool IsFiltered(char32_t character) {
  const Utf8::Category category = Utf8::CategoryOf(character);
  const bool isDingbat = character >= U'\u2702' && character <= U'\u27B0';
  // U+2708 is caught by the range although it is an assigned symbol; U+2600, which lies below the
  // range, is kept.
  return isDingbat || category == Utf8::Category::PrivateUse || category == Utf8::Category::Unassigned;
}

/// False when the name is refused or busy. Failures of the disk throw.
bool WriteDataFile(const std::string& name, std::span<const uint8_t> bytes) {
  FileSystem& files = FileSystem::Instance();
  Ref<FileStream> file;
  if (!files.CreateFileStreamWrite(name, file)) return false;
  // The guard is set only after the stream was created, so a refused name is not released here,
  // while a claimed one is released even when the write throws.
  ScopeExit release([&] { files.CloseOpeningFile(name); });
  file->Write(bytes);
  file->Close();
  return true;
}

}  // namespace

Ref<NotifyBase> CoreScript::RequestNpcObject(int tableID, uint64_t serverID) {
  const auto& request = Cached(s_RequestNpcObject, "__RequestNpcObject");
  // Without a Lua handler the caller gets null, so a null result does not prove that a script was
  // asked.
  return request ? request(tableID, serverID) : nullptr;
}

void CoreScript::LogicalMessageNotifyLua(std::string_view funcType, const Any& value) {
  Cached(s_LogicalMessageNotifyLua, "__LogicalMessageToLuaNotify").TryInvoke(funcType, value);
}

Ref<List<int>> CoreScript::GetIntList() { return New<List<int>>(); }
Ref<List<Vector2>> CoreScript::GetVector2List() { return New<List<Vector2>>(); }
Ref<List<Vector3>> CoreScript::GetVector3List() { return New<List<Vector3>>(); }

void CoreScript::Log(std::string_view str) { LogSystem::Log(str); }
void CoreScript::LogWarning(std::string_view str) { LogSystem::LogWarning(str); }
void CoreScript::LogError(std::string_view str) { LogSystem::LogError(str); }

void CoreScript::LockInput() { EnableInput.TryInvoke(false); }
void CoreScript::UnlockInput() { EnableInput.TryInvoke(true); }

std::string CoreScript::GetTextFromBuffer(const Ref<MemoryBuffer>& buffer) {
  return buffer ? Utf8::Repair(buffer->text()) : "";
}

std::string CoreScript::GetTextFromBase64(std::optional<std::string_view> str) {
  return Utf8::Repair(Text::FromBase64(str.value_or("")));
}

bool CoreScript::StringContains(std::optional<std::string_view> srcStr, std::optional<std::string_view> destStr) {
  // An empty search text counts as not contained, although `find` would report it at position 0.
  return srcStr && destStr && !destStr->empty() && srcStr->find(*destStr) != std::string_view::npos;
}

std::string CoreScript::FilterEmoji(std::string_view str) {
  std::string filtered;
  for (const char32_t character : Utf8::Decode(str)) {
    // A character above U+FFFF becomes two asterisks, which is also the number of UTF-16 units it
    // takes; a filtered one below that becomes a single asterisk. So `a`, U+1F600, `b` gives
    // `a**b`.
    if (character > U'\uFFFF') {
      filtered += "**";
    } else {
      Utf8::Append(filtered, IsFiltered(character) ? U'*' : character);
    }
  }
  return filtered;
}

// This copies the bits and does not convert the number: 1.0 gives 0x3FF0000000000000, not 1.
uint64_t CoreScript::NumberToUInt64(double value) { return std::bit_cast<uint64_t>(value); }

bool CoreScript::GetSecondMatchByBuffer(MemoryBuffer& buffer, int& one, int& tow) {
  // Both outputs stay at -1 on every failure below.
  one = tow = -1;
  const std::vector<RegexMatch> runs = Regex("\\d+").Matches(Utf8::Repair(buffer.text()));
  // Exactly two runs of digits are accepted: `12-34` gives 12 and 34, while `1.2.3` has three runs
  // and is turned down. A sign is not part of a run, so the results are not negative.
  if (runs.size() != 2) return false;
  try {
    // Both runs are parsed before either output is assigned. If the second one throws, the first
    // has not been written yet.
    std::tie(one, tow) = std::pair(Text::Parse<int>(runs[0].Value), Text::Parse<int>(runs[1].Value));
    return true;
  } catch (const Error& error) {
    Engine::Log::Error(error.what());
    return false;
  }
}

Ref<BinaryReader> CoreScript::GetBinaryReaderByMemory(MemoryBuffer& buffer) {
  return New<BinaryReader>(*New<MemoryStream>(buffer.bytes(), static_cast<int>(buffer.size())));
}

bool CoreScript::WriteBufferToFile(const std::string& fileName, const Ref<MemoryBuffer>& buffer) {
  try {
    return WriteDataFile(fileName, buffer->data());
  } catch (const Error& error) {
    LogSystem::LogError("Write buffer failed." + fileName + "stack:" + error.what());
    return false;
  }
}

bool CoreScript::Encompress(const std::string& srcFiles, const std::string& destFiles) {
  FileSystem& files = FileSystem::Instance();
  try {
    Ref<FileStream> source;
    if (!files.OpenFileStreamRead(srcFiles, false, source)) return false;
    ScopeExit release([&] { files.CloseOpeningFile(srcFiles); });
    // The source is read and packed in full before the destination is opened, so a failure in
    // either step leaves the destination untouched. Source and packed data are held in memory,
    // which matters for large files.
    return WriteDataFile(destFiles, ZIP::Pack(source->ReadToEnd()));
  } catch (const Error& error) {
    LogSystem::LogError(error.what());
    return false;
  }
}

std::string CoreScript::GetMD5Hash(const Ref<ByteArray>& bytes, int offset, int count) {
  try {
    return Digest().Add(bytes->Slice(offset, count)).Finish();
  } catch (const Error& error) {
    LogSystem::LogError(error.what());
    return {};
  }
}

bool CoreScript::MD5Verify(const Ref<MemoryBuffer>& buffer, Ref<MemoryBuffer>& outBuffer) {
  // The caller may pass one variable for both.
  const Ref<MemoryBuffer> given = buffer;
  // Clearing the output up front means that every failure below leaves the caller with null, even
  // where the input variable was passed as the output.
  outBuffer = nullptr;
  if (!given) return false;

  std::string expected;
  int start = 0;
  try {
    // The buffer starts with the expected digest, stored as a string that the reader can decode.
    // The payload begins where the reader stops: if that is position 33, it runs from byte 33 to
    // the end.
    const Ref<BinaryReader> reader = GetBinaryReaderByMemory(*given);
    expected = reader->ReadString();
    start = static_cast<int>(reader->BaseStream()->Position());
  } catch (const Error&) {
    return false;
  }
  LogSystem::LogWarning("smd5:" + expected);

  const std::span<const uint8_t> payload = given->data().subspan(start);
  // The digest covers the payload alone, not the string in front of it. The comparison is exact,
  // so the case of the digits counts.
  if (GetMD5Hash(given->bytes(), start, static_cast<int>(payload.size())) != expected) return false;
  // The payload is a view into the given buffer, so it has to be copied before that buffer goes
  // back to the allocator.
  outBuffer = MemoryAllocator::Instance().CopyToBuffer(payload);
  // Only success hands the input back. After a true result the caller must not use the old buffer
  // any more; after a false one it has not been recovered here.
  MemoryAllocator::Instance().RecoverBuffer(given);
  return true;
}

std::string CoreScript::StringToMD5Hash(std::string_view str, std::optional<std::string_view> type) {
  return HexDigest(Digest::Algorithm::Md5, str, type);
}

std::string CoreScript::StringToSHA1(std::string_view str, std::optional<std::string_view> type) {
  return HexDigest(Digest::Algorithm::Sha1, str, type);
}

std::string CoreScript::GetDeviceModel() { return Engine::Device::model(); }

std::string CoreScript::GetMobileIp(bool isIpv6) {
  const std::vector<std::string> addresses = Engine::Device::Addresses(isIpv6);
  // Scripts have to compare with the word `empty`; an empty string is not what signals a missing
  // address.
  return addresses.empty() ? "empty" : addresses.front();
}

std::string CoreScript::GetServerConfigName() { return GlobalConfig::GetValue("SERVER_CONFIG"); }

// The result is in seconds, with the milliseconds as the fraction: 1500 ms gives 1.5.
double CoreScript::GetNowUnixTime() { return static_cast<double>(DateTime::UnixMilliseconds()) / 1000.0; }

void CoreScript::Init() {}
void CoreScript::Assert(VarArgs) {}
void CoreScript::restart() {}
void CoreScript::UncheckBigVersion() {}
void CoreScript::NewUncompressVersion() {}

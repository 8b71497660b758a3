#pragma once

#include "base/delegate.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"

class BinaryReader;
class NotifyBase;

namespace Memory {
class MemoryBuffer;
}

/// Small services for the scripts, and the client's two cached calls into them. Main thread only.
class CoreScript final : public CoreSingleton<CoreScript> {
 public:
  /// The result is an `NpcObject`, of which this library knows only the base.
  using RequestNpcObjectCallBack = Delegate<Ref<NotifyBase>(int tableID, uint64_t serverID)>;
  using LogicalMessageNotifyLuaCallBack = Delegate<void(std::string_view funcType, const Any& value)>;

  /// Switches the player's input on or off. The start-up sequence fills it.
  NATIVE static inline Delegate<void(bool enabled)> EnableInput;

  // These look their global function up until it exists, and keep it from then on.
  /// Nothing while the scripts do not define "__RequestNpcObject".
  static Ref<NotifyBase> RequestNpcObject(int tableID, uint64_t serverID);
  /// Drops the message while the scripts do not define "__LogicalMessageToLuaNotify".
  static void LogicalMessageNotifyLua(std::string_view funcType, const Any& value);

  static Ref<List<int>> GetIntList();
  static Ref<List<Vector2>> GetVector2List();
  static Ref<List<Vector3>> GetVector3List();

  static void Log(std::string_view str);
  static void LogWarning(std::string_view str);
  static void LogError(std::string_view str);

  static void LockInput();
  static void UnlockInput();

  /// Empty for no buffer.
  static std::string GetTextFromBuffer(const Ref<Memory::MemoryBuffer>& buffer);
  /// Throws `FormatError` for malformed Base64.
  static std::string GetTextFromBase64(std::optional<std::string_view> str);
  /// False when either is missing or empty.
  static bool StringContains(std::optional<std::string_view> srcStr, std::optional<std::string_view> destStr);
  /// Puts "*" for each dingbat, private-use and unassigned character, and "**" for each one beyond U+FFFF.
  static std::string FilterEmoji(std::string_view str);
  /// The bits of the number.
  static uint64_t NumberToUInt64(double value);

  /// True when the text holds exactly two runs of digits, and both fit; otherwise both results are -1.
  static bool GetSecondMatchByBuffer(Memory::MemoryBuffer& buffer, OUT int& one, OUT int& tow);
  /// Reads the bytes in use.
  static Ref<BinaryReader> GetBinaryReaderByMemory(Memory::MemoryBuffer& buffer);
  /// These two take names in the data directory.
  static bool WriteBufferToFile(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer);
  static bool Encompress(const std::string& srcFiles, const std::string& destFiles);

  /// SHA-1 in lower case, whatever its name says; empty, with a logged error, for a bad range.
  static std::string GetMD5Hash(const Ref<ByteArray>& bytes, int offset, int count);
  /// Checks a counted digest text against the bytes after it. On success those are in `outBuffer`, and `buffer` has
  /// gone back to the pool. The digest travels with the bytes, so it shows damage, not origin.
  static bool MD5Verify(const Ref<Memory::MemoryBuffer>& buffer, OUT Ref<Memory::MemoryBuffer>& outBuffer);
  /// This one really is MD5. Both give upper case for the `type` "X2".
  static std::string StringToMD5Hash(std::string_view str, std::optional<std::string_view> type);
  static std::string StringToSHA1(std::string_view str, std::optional<std::string_view> type);

  static std::string GetDeviceModel();
  /// The first address of that family, or "empty".
  static std::string GetMobileIp(bool isIpv6);
  static std::string GetServerConfigName();
  /// Seconds since 1970 in UTC, with a fraction.
  static double GetNowUnixTime();

  // These do nothing. Scripts call them, and may patch them.
  static void Init();
  static void Assert(VarArgs arguments);
  static void restart();
  static void UncheckBigVersion();
  static void NewUncompressVersion();

 private:
  static inline RequestNpcObjectCallBack s_RequestNpcObject;
  static inline LogicalMessageNotifyLuaCallBack s_LogicalMessageNotifyLua;
};

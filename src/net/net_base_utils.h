#pragma once

#include "base/list.h"
#include "base/math/vector.h"

class ISerializer;

/// Texts and angles as the protocol has them.
class NetBaseUtils {
 public:
  NetBaseUtils() = delete;

  // The widths of the protocol's fixed text fields.
  static constexpr int WORLD_NAME_LEN = 17;
  static constexpr int SERVER_NAME_LEN = 17;
  static constexpr int MAP_NAME_LEN = 31;
  static constexpr int PLATFORM_NAME_LEN = 21;
  static constexpr int ACCOUNT_NAME_LEN = 41;
  static constexpr int PLAYER_TOKEN_LEN = 33;
  static constexpr int ACTOR_NAME_LEN = 61;
  static constexpr int NPC_NAME_LEN = 61;
  static constexpr int FACTION_NAME_LEN = 61;
  static constexpr int USER_PASS_LEN = 16;
  static constexpr int MAX_LOGIC_DATA_LEN = 4000;

  /// Exactly `len` bytes, at most 255: the text is cut between two characters and padded with zeros. One of more than
  /// 255 bytes is refused.
  static void WriteCharArray(ISerializer& serializer, std::string_view text, int len);
  /// The text before the first zero, or all of the field.
  static std::string ReadCharArray(ISerializer& serializer, int len);

  static std::string UTF8ByteBuffToString(ByteArray& bytes, int count);
  /// Throws when the text does not fit.
  static void StringToUTF8ByteBuff(std::string_view text, ByteArray& bytes);
  /// One character a byte, up to the first zero.
  static std::string ByteBuffToString(ByteArray& bytes);
  /// The low byte of each character, as many as fit.
  static void StringToByteBuff(std::string_view text, ByteArray& bytes);

  /// The turn about y from one direction to another, in (0, 360]. The server expects 360, not 0, for no turn.
  static float angle_Y360(const Vector3& from, const Vector3& to);
  /// The client's yaw counts from +z and the server's from +x.
  static float AngleToServer(float angle);
  static float AngleToClient(float angle);
};

/// Marks a text for `SendNetMessage` as UTF-8 with a closing zero.
class NetUTF8String final : public Object {
 public:
  explicit NetUTF8String(std::string data = "");

  std::string data;
};

/// Marks a text for `SendNetMessage` as a field of a fixed width.
class NetCharArrayString final : public Object {
 public:
  NetCharArrayString(std::string data, int length);

  std::string data;
  int length;
};

#pragma once

#include "base/list.h"

class ISerializer;

namespace NetFrameWork {

/// A record that moves its own fields to or from a stream.
class PacketBase : public Object {
 public:
  virtual bool Serializer(ISerializer& serializer) = 0;
};

/// The record that each side sends, raw, before any frame.
class STPkgSysInfo final : public PacketBase {
 public:
  static constexpr uint8_t kLength = 20;
  static constexpr uint8_t kMaxKeyLength = 12;
  static constexpr uint8_t SOCKET_VER_MAIN = 2;
  static constexpr uint8_t SOCKET_VER_SUB = 0;
  static constexpr uint8_t LOCAL_BYTEORDER = 1;  ///< little-endian
  static constexpr uint8_t SOCKET_CRYPT_METHOD_NORMAL = 1;
  static constexpr uint8_t SOCKET_CRYPT_METHOD_NO = 2;

  bool Serializer(ISerializer& serializer) override;
  void Zero();
  /// Logs the fields before the key.
  void TraceMe() const;
  /// Whether the client can talk to the side that sent this. Each reason against it is logged.
  bool CheckCompatible() const;

  uint8_t chLen = kLength;
  uint8_t chVerMain = SOCKET_VER_MAIN;
  uint8_t chVerSub = SOCKET_VER_SUB;
  uint8_t chByteOrder = LOCAL_BYTEORDER;
  uint8_t chDefCompressMethod = 0;
  uint8_t chDefEncryptMethod = SOCKET_CRYPT_METHOD_NORMAL;
  uint8_t chReserved = 0;
  uint8_t chCryptKeyLen = 0;
  const Ref<ByteArray> chCryptKey = New<ByteArray>(kMaxKeyLength);
};

}  // namespace NetFrameWork

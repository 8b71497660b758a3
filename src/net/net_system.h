#pragma once

#include "net/net_connect.h"

/// The client's one connection: it makes a new one for each attempt, shakes hands, pumps it once per late update and
/// passes packets and state events on. Main thread only.
class NetSystem final : public Object {
 public:
  /// Absent before `NetGlobal1::Init`.
  static inline Ref<NetSystem> Instance;
  /// The packet buffers, and half the send ring. `Connect` reads both sizes.
  static inline int c_MaxPacketSize = 65535;
  /// The receive ring.
  static inline int c_PacketBufferSize = 64 * 65535;
  /// The packets handed on in one late update, and the real milliseconds that they may take; what is left waits for
  /// the next frame. 0 or less is no limit. `Init` reads "NET_MAX_FRAME_PACKETS" and "NET_MAX_FRAME_MILLISECONDS", and
  /// `Connect` passes them on.
  static inline int c_MaxFramePackets = 2000;
  static inline int c_MaxFrameMilliseconds = 4;

  /// Throws `FormatError` when a setting is no number.
  void Init();
  /// Drops the current connection, whose queued events are never delivered, and begins a new one.
  void Connect(const std::string& strIPAddress, int iPort, bool bForceNoCrypt, bool isIP);
  /// Raises no `Close` event.
  void CloseConnect();
  /// For quitting.
  void OnDisable();

  void SetReceiveData(const NetFrameWork::ReceiveDataEvent& handler);
  void SetNetStateEvent(const NetFrameWork::NetStateEvent& handler);

  /// The per-frame step.
  void LateWriteFramer();

  // The connection's hooks.
  void OnReceiveData(ISerializer& serializer);
  void OnNetStateEvent(NetFrameWork::ENetConnectState state, int errorCode);
  int OnReceiveFirstPacket(ByteArray& bytes, int length);

 private:
  void SendSysInfo();

  Ref<NetFrameWork::NetConnect> m_NetConnect;
  /// Ours until it is sent, then the server's.
  Ref<NetFrameWork::STPkgSysInfo> m_SysInfo;
  bool m_IsSendFirstPacket = false;
  NetFrameWork::ReceiveDataEvent m_ReceiveData;
  NetFrameWork::NetStateEvent m_NetStateEvent;
};

namespace NetFrameWork {

class NetGlobal1 {
 public:
  NetGlobal1() = delete;

  static constexpr std::string_view NET_NAME = "NET";

  /// Makes `NetSystem::Instance`.
  static void Init();
  /// Closes the connection, waits for its thread and ends both packet directions.
  NATIVE static void Shutdown();
};

}  // namespace NetFrameWork

#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include "base/delegate.h"

class ISerializer;

namespace NetFrameWork {

class ICryptDecoder;
class ICryptEncoder;
class NetPacketMessage;
class PacketBase;
class STPkgSysInfo;
class Socket;
struct IpAddress;

enum class ENetConnectState {
  None = 0,
  NotReachable = 1,  ///< no network, or the host name did not resolve
  ConnectOK = 2,
  OffseLine = 3,  ///< the connection broke; the code is the socket's error, or 0 when the server closed it in order
  ConnectError = 4,
  Close = 5,    ///< closed by this side
  CryptOK = 6,  ///< only an event: the handshake was accepted, and the state stays `ConnectOK`
  Count = 7,
};

/// One whole packet, readable during the call.
using ReceiveDataEvent = Delegate<void(ISerializer& serializer)>;
using NetStateEvent = Delegate<void(ENetConnectState state, int errorCode)>;
/// The server's handshake record, raw. The result is not used.
using OnReceiveDatas = Delegate<int(ByteArray& bytes, int length)>;

/// One attempt at a TCP connection to the game server. It is for the main thread alone: the socket's thread only fills
/// and empties the rings of the two messages that are current at `StartConnect`, and `Update` does the rest.
class NetConnect final : public Object {
 public:
  NetConnect();
  ~NetConnect() override;

  PROPERTY ENetConnectState State() const { return m_NetState; }
  /// Of the address that was set.
  PROPERTY bool IsAddressV6() const;

  /// While this is set no frame is cut: it gets the next 20 bytes of the stream, however they arrive.
  void SetOnReceiveDataCallback(const OnReceiveDatas& hook);
  void SetReceiveData(const ReceiveDataEvent& hook);
  void SetNetStateEvent(const NetStateEvent& hook);
  /// What one `Update` hands to the receive hook at most: so many packets, and those that start within so much real
  /// time. The rest wait, in order, for the next. 0 or less is no limit.
  NATIVE void LimitDelivery(int packets, std::chrono::nanoseconds time);

  /// Looks the host up, which blocks, unless `isIP` says that it is a literal address, and chooses the cipher. A failed
  /// lookup gives false and `NotReachable`; a malformed literal or port throws.
  bool SetAddress(const std::string& ipAddress, int iPort, bool bForceNoCrypt, bool isIP);
  /// Looks the host up.
  bool IsIPV6(const std::string& address) const;
  /// Private and loopback IPv4 addresses, which get no cipher.
  bool IsInnerIP() const;
  void CheckNetState();
  void StartConnect(bool isV6);

  /// Queues an event when the state changes.
  void SetNetState(ENetConnectState state, int errorCode);
  void AddNetEvent(ENetConnectState iEvent, int errorCode);
  /// Calls the state hook at once.
  void OnEvent(ENetConnectState state, int errorCode);

  /// Raw, and ahead of the frames: for the handshake.
  void SendPacket(PacketBase& packet);
  uint8_t GetPublicKey(ByteArray& buffer) const;
  /// Installs the ciphers as the server's record asks.
  bool ReceivePacketSysInfo(STPkgSysInfo& record);

  /// Delivers at most one state event, then the packets that have arrived, within the limits, then starts sending.
  void Update();
  bool UpdateReceive();
  bool UpdateSend();

  /// Queues `Close`, unless it was disposed.
  void CloseConnect();
  void Dispose();

 private:
  void NoticeConnectResult();
  void ReadFirstPacket();
  void DeliverOneEvent();
  /// True when no whole packet is left.
  bool DeliverPackets();
  void NoticeBreak();

  std::unique_ptr<IpAddress> m_ipAddress;
  int m_IPPort = 0;
  std::unique_ptr<Socket> m_ClientSocket;
  Ref<NetPacketMessage> m_send;
  Ref<NetPacketMessage> m_receive;
  Ref<ICryptEncoder> m_Encoder;
  Ref<ICryptDecoder> m_Decoder;

  ENetConnectState m_NetState = ENetConnectState::None;
  bool m_connecting = false;
  bool m_bDispose = false;
  /// With their error codes, oldest first.
  std::deque<std::pair<ENetConnectState, int>> m_NetEvents;

  ReceiveDataEvent m_ReceiveData;
  NetStateEvent m_NetStateEvent;
  OnReceiveDatas m_ReceiveFirstPacket;
  int m_packetsPerUpdate = 0;
  std::chrono::nanoseconds m_timePerUpdate{0};
};

}  // namespace NetFrameWork

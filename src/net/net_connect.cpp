/*
 * Drives one client connection by polling: it finds the address, opens the socket, hands the
 * server's first record to a hook and then delivers packets. SetAddress and StartConnect come
 * first; after that Update does the work, while the socket's own thread moves bytes to and from
 * the rings of the two messages. State changes are queued and reach their hook one per Update.
 * While the first-packet hook is set, received bytes go to it raw; once it is cleared, they are
 * read as packets.
 */
#include "net/net_connect.h"

#include "core/io/serializer.h"
#include "core/log/log_system.h"
#include "engine/platform/device.h"
#include "net/crypt.h"
#include "net/internal/socket.h"
#include "net/net_packet_message.h"
#include "net/sys_info.h"

namespace NetFrameWork {

namespace {

using enum ENetConnectState;
using Step = Socket::Status::Step;

// The most that the socket's thread moves from or to a ring in one step; each direction has a
// buffer of this size.
constexpr int kSocketBufferSize = 65535;

void LogBreak(const Socket::Status& status) {
  const std::error_code& error = status.error;
  if (status.failedStep == Step::Send) {
    LogSystem::LogError("网络中断AsyncSendCallback_{0}_{1}\n{2}\n{3}", NameOf(error), error.value(), "send",
                        error.message());
  } else {
    LogSystem::LogError("网络中断ReceiveDatas_{0}_{1}\n{2}\n{3}", NameOf(error), error.value(), "receive",
                        error.message());
  }
}

}  // namespace

// Defined here, where Socket and IpAddress are complete types, because destroying what a
// unique_ptr owns needs that.
NetConnect::NetConnect() = default;
NetConnect::~NetConnect() = default;

void NetConnect::SetOnReceiveDataCallback(const OnReceiveDatas& hook) { m_ReceiveFirstPacket = hook; }
void NetConnect::SetReceiveData(const ReceiveDataEvent& hook) { m_ReceiveData = hook; }
void NetConnect::SetNetStateEvent(const NetStateEvent& hook) { m_NetStateEvent = hook; }

// Zero or less switches the limit in question off.
void NetConnect::LimitDelivery(int packets, std::chrono::nanoseconds time) {
  m_packetsPerUpdate = packets;
  m_timePerUpdate = time;
}

bool NetConnect::SetAddress(const std::string& ipAddress, int iPort, bool bForceNoCrypt, bool isIP) {
  if (iPort < 0 || iPort > UINT16_MAX) throw OutOfRange("{} is not a port", iPort);
  m_IPPort = iPort;
  try {
    m_ipAddress = std::make_unique<IpAddress>(isIP ? IpAddress::Parse(ipAddress) : IpAddress::Resolve(ipAddress));
  } catch (const IoError& error) {
    LogSystem::LogError("解析域名出错:ip={0},port={1},err={2}", ipAddress, iPort, error.what());
    SetNetState(NotReachable, 0);
    return false;
  }

  // The ciphers are new for each address. The decoder draws its key at this point, so GetPublicKey
  // must be asked after this call, not before.
  if (IsInnerIP() || bForceNoCrypt) {
    m_Encoder = New<CNullCryptEncoder>();
    m_Decoder = New<CNullCryptDecoder>();
  } else {
    m_Encoder = New<CDefNetCryptEncoder>();
    m_Decoder = New<CDefNetCryptDecoder>();
  }
  return true;
}

bool NetConnect::IsAddressV6() const { return m_ipAddress && m_ipAddress->isV6; }

bool NetConnect::IsIPV6(const std::string& address) const {
  try {
    return IpAddress::Resolve(address).isV6;
  } catch (const IoError& error) {
    LogSystem::LogError("IsIPV6解析域名出错:ip={0},err={1}", address, error.what());
    return false;
  }
}

bool NetConnect::IsInnerIP() const {
  if (!m_ipAddress) return false;
  // An IPv6 address is put to the same test, so "::1" is not inner.
  const auto [first, second] = m_ipAddress->leadingBytes;
  // The shift accepts a second byte from 16 to 31: 172.20 gives 20 >> 4 = 1 and is inner, 172.32
  // gives 2 and is not.
  return first == 10 || first == 127 || (first == 172 && second >> 4 == 1) || (first == 192 && second == 168);
}

void NetConnect::CheckNetState() {
  if (Engine::Device::reachability() != Engine::Reachability::None) return;
  LogSystem::LogError("无法连接网络,请检查是否打开网络连接");
  SetNetState(NotReachable, 0);
}

void NetConnect::StartConnect(bool isV6) {
  CheckNetState();
  // The state may also stem from a failed SetAddress. It stays until something such as
  // CloseConnect resets it, and until then no attempt is made.
  if (m_NetState == NotReachable) return;
  if (!m_ipAddress || !NetPacketMessage::Send() || !NetPacketMessage::Receive()) {
    throw InvalidOperation("a connection needs its address and its two messages first");
  }

  m_ClientSocket = nullptr;
  // The connection holds on to these two messages, even if the static accessors give others later.
  m_send = NetPacketMessage::Send();
  m_receive = NetPacketMessage::Receive();
  try {
    m_ClientSocket = std::make_unique<Socket>(*m_ipAddress, m_IPPort, isV6, m_send, m_receive, kSocketBufferSize);
    m_connecting = true;
  } catch (const std::system_error& error) {
    LogSystem::LogError("Connect Login Server Error,Socket error code {0},Native error code {1}.", NameOf(error.code()),
                        error.code().value());
    CloseConnect();
  }
}

void NetConnect::SetNetState(ENetConnectState state, int errorCode) {
  // Setting the state that already holds queues nothing, so the hook hears of changes and not of
  // repeats.
  if (std::exchange(m_NetState, state) != state) AddNetEvent(state, errorCode);
}

void NetConnect::AddNetEvent(ENetConnectState iEvent, int errorCode) { m_NetEvents.emplace_back(iEvent, errorCode); }

void NetConnect::OnEvent(ENetConnectState state, int errorCode) { m_NetStateEvent.TryInvoke(state, errorCode); }

void NetConnect::SendPacket(PacketBase& packet) {
  const auto bytes = New<ByteArray>(NetPacketMessage::MAX_PKG_LEN);
  const std::span<const uint8_t> written = bytes->Slice(0, m_send->PackToByteDatas(packet, *bytes));
  if (!m_ClientSocket) throw InvalidOperation("there is no connection");
  // Only the bytes actually packed are copied, and they bypass the send ring, so this packet can
  // overtake ones still waiting there.
  m_ClientSocket->SendRaw({written.begin(), written.end()});
}

uint8_t NetConnect::GetPublicKey(ByteArray& buffer) const {
  return static_cast<uint8_t>(m_Decoder->GetPublicKey(buffer));
}

bool NetConnect::ReceivePacketSysInfo(STPkgSysInfo& record) {
  // Only our own sending goes plain: what arrives is still deciphered with the key that we announced.
  if (record.chDefEncryptMethod == STPkgSysInfo::SOCKET_CRYPT_METHOD_NO) m_Encoder = New<CNullCryptEncoder>();
  // This must follow the swap above: the null encoder accepts any key, and a keyed one would store
  // it for its first packet.
  if (!m_Encoder->SetPublicKey(*record.chCryptKey, record.chCryptKeyLen)) {
    LogSystem::LogError("无法设置Public Key!");
    return false;
  }
  // Installed last, so that a refused key leaves both messages with the ciphers they had.
  m_send->SetEncoder(m_Encoder);
  m_receive->SetDecoder(m_Decoder);
  return true;
}

void NetConnect::Update() {
  // A hook may replace this connection.
  const Ref<NetConnect> self(this);
  NoticeConnectResult();
  ReadFirstPacket();
  DeliverOneEvent();
  // The state is tested again before each step, because a hook called in between may have closed
  // the connection.
  if (m_NetState == ConnectOK) UpdateReceive();
  if (m_NetState == ConnectOK) UpdateSend();
}

void NetConnect::NoticeConnectResult() {
  if (!m_connecting || !m_ClientSocket) return;
  const Socket::Status status = m_ClientSocket->status();
  // Cleared at the first result, so that one attempt is reported once. A socket that connected and
  // ended between two polls still counts as connected; UpdateReceive notices its end.
  m_connecting = !status.connected && !status.ended;
  if (status.connected) {
    SetNetState(ConnectOK, 0);
  } else if (status.ended) {
    LogSystem::LogError("Connect Loing Server error" + status.error.message());
    SetNetState(ConnectError, 0);
    // Set directly, so that no second event is queued and the next failed attempt counts as a
    // change again.
    m_NetState = None;
  }
}

void NetConnect::ReadFirstPacket() {
  if (m_NetState != ConnectOK || !m_ClientSocket || !m_ReceiveFirstPacket) return;
  // Taken before the count: if the socket had ended by now, the count below is final.
  const bool ended = m_ClientSocket->status().ended;
  const int arrived = m_receive->DataSize();
  // What is left of a cut record goes to the hook too, which refuses it.
  if (arrived < STPkgSysInfo::kLength && !(ended && arrived > 0)) return;
  const auto record = New<ByteArray>(STPkgSysInfo::kLength);
  const int length = m_receive->ReadSendData(*record);
  m_ReceiveFirstPacket.TryInvoke(*record, length);
}

void NetConnect::DeliverOneEvent() {
  if (m_NetEvents.empty()) return;
  const auto [state, errorCode] = m_NetEvents.front();
  // Removed before the hook runs, so that a hook which calls back in here does not meet the same
  // event again.
  m_NetEvents.pop_front();
  OnEvent(state, errorCode);
}

bool NetConnect::UpdateReceive() {
  if (!m_ClientSocket) return true;
  const Ref<NetConnect> self(this);
  // Read first: if it had ended by then, the walk below sees its last bytes.
  const bool ended = m_ClientSocket->status().ended;

  // Before the hook is cleared the ring holds a raw record rather than frames, so it must not be
  // walked as packets.
  const bool drained = m_ReceiveFirstPacket ? m_receive->DataSize() == 0 : DeliverPackets();

  // A packet's hook may have closed the connection and freed the socket.
  if (m_NetState != ConnectOK || !m_ClientSocket) return true;
  m_ClientSocket->ResumeReceiving();
  // An ended socket counts as a break once its last packets are delivered; a broken message does
  // so at once.
  if ((ended && drained) || m_send->IsBroken() || m_receive->IsBroken()) NoticeBreak();
  return true;
}

// True means that no further packet could be read, even if part of one remains; false means that a
// limit or a state change stopped the walk.
bool NetConnect::DeliverPackets() {
  // Little more than what is here now, and within the limits, so that a flood of packets, however small, cannot hold
  // up the frame. Whatever is left stays in the ring.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + m_timePerUpdate;
  int64_t bytes = m_receive->DataSize();
  // Zero still allows one more look, which is how an emptied ring is recognised. With 100 bytes
  // here and packets that cost 50 each, the third pass finds nothing and returns true, or takes a
  // packet that has just arrived, falls to -50 and stops.
  for (int packets = 0; bytes >= 0 && m_NetState == ConnectOK; ++packets) {
    if (m_packetsPerUpdate > 0 && packets == m_packetsPerUpdate) return false;
    // The first packet is exempt, so even a tiny time limit lets one through per update.
    if (m_timePerUpdate.count() > 0 && packets > 0 && Clock::now() >= deadline) return false;
    const Ref<ISerializer> packet = m_receive->ReadPacket();
    if (!packet) return true;
    bytes -= packet->Length() + sizeof(uint16_t);
    m_ReceiveData.TryInvoke(*packet);
  }
  return false;
}

void NetConnect::NoticeBreak() {
  if (!m_ClientSocket) return;
  // Copied before the socket is freed below. Later assignments win: a broken receive message
  // outranks a broken send message, which outranks the socket's own error. An orderly close with
  // neither broken gives 0.
  const Socket::Status status = m_ClientSocket->status();
  int code = status.error.value();
  if (m_send->IsBroken()) code = ENOBUFS;
  if (m_receive->IsBroken()) code = EMSGSIZE;
  m_ClientSocket = nullptr;
  if (status.error) LogBreak(status);
  SetNetState(OffseLine, code);
}

bool NetConnect::UpdateSend() {
  // Asked again on each update while data waits, since the socket's thread stops sending once it
  // finds the ring empty.
  if (m_ClientSocket && m_send->DataSize() > 0) m_ClientSocket->StartSending();
  return true;
}

void NetConnect::CloseConnect() {
  // Queued directly rather than through SetNetState, so Close is reported even when the state was
  // None already. The hook hears of it in a later Update.
  if (!m_bDispose) AddNetEvent(Close, 0);
  m_NetState = None;
  m_ClientSocket = nullptr;
}

void NetConnect::Dispose() {
  // Raised first, so that CloseConnect queues no Close event for an owner that is letting go.
  m_bDispose = true;
  CloseConnect();
}

}  // namespace NetFrameWork

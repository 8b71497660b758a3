#include "net/net_system.h"

#include "core/config/global_config.h"
#include "core/core_global.h"
#include "core/io/serializer.h"
#include "core/log/log_system.h"
#include "net/internal/socket.h"
#include "net/net_packet_message.h"
#include "net/sys_info.h"

using namespace NetFrameWork;

void NetGlobal1::Init() {
  NetSystem::Instance = New<NetSystem>();
  NetSystem::Instance->Init();
}

void NetGlobal1::Shutdown() {
  if (NetSystem::Instance) NetSystem::Instance->OnDisable();
  Socket::JoinClosed();
  NetPacketMessage::EndRun();  // once no socket's thread is left to fill or drain them
}

void NetSystem::Init() {
  c_MaxFramePackets = GlobalConfig::GetInt("NET_MAX_FRAME_PACKETS", c_MaxFramePackets);
  c_MaxFrameMilliseconds = GlobalConfig::GetInt("NET_MAX_FRAME_MILLISECONDS", c_MaxFrameMilliseconds);
  CoreGlobal::RegisterLateUpdate({this, &NetSystem::LateWriteFramer}, "NetSystem");
}

void NetSystem::Connect(const std::string& strIPAddress, int iPort, bool bForceNoCrypt, bool isIP) {
  NetPacketMessage::CheckSizes(c_PacketBufferSize, c_MaxPacketSize);
  OnDisable();
  New<NetPacketMessage>(2 * c_MaxPacketSize, c_MaxPacketSize, true);
  New<NetPacketMessage>(c_PacketBufferSize, c_MaxPacketSize, false);

  const auto connection = New<NetConnect>();
  m_NetConnect = connection;
  m_SysInfo = New<STPkgSysInfo>();
  connection->SetNetStateEvent({this, &NetSystem::OnNetStateEvent});
  connection->LimitDelivery(c_MaxFramePackets, std::chrono::milliseconds(c_MaxFrameMilliseconds));
  if (connection->SetAddress(strIPAddress, iPort, bForceNoCrypt, isIP))
    connection->StartConnect(connection->IsAddressV6());
}

void NetSystem::CloseConnect() {
  if (const Ref<NetConnect> closed = std::exchange(m_NetConnect, nullptr)) closed->CloseConnect();
}

void NetSystem::OnDisable() {
  if (const Ref<NetConnect> dropped = std::exchange(m_NetConnect, nullptr)) dropped->Dispose();
  m_SysInfo = nullptr;
  m_IsSendFirstPacket = false;
}

void NetSystem::SetReceiveData(const ReceiveDataEvent& handler) { m_ReceiveData = handler; }
void NetSystem::SetNetStateEvent(const NetStateEvent& handler) { m_NetStateEvent = handler; }

void NetSystem::LateWriteFramer() {
  Socket::JoinClosed();
  if (m_NetConnect) m_NetConnect->Update();
}

void NetSystem::OnReceiveData(ISerializer& serializer) { m_ReceiveData.TryInvoke(serializer); }

void NetSystem::OnNetStateEvent(ENetConnectState state, int errorCode) {
  if (state == ENetConnectState::ConnectOK && !m_IsSendFirstPacket) SendSysInfo();
  m_NetStateEvent.TryInvoke(state, errorCode);
}

void NetSystem::SendSysInfo() {
  const Ref<NetConnect> connection = m_NetConnect;
  const Ref<STPkgSysInfo> record = m_SysInfo;
  record->chCryptKeyLen = connection->GetPublicKey(*record->chCryptKey);
  record->chDefEncryptMethod =
      record->chCryptKeyLen == 0 ? STPkgSysInfo::SOCKET_CRYPT_METHOD_NO : STPkgSysInfo::SOCKET_CRYPT_METHOD_NORMAL;
  connection->SetReceiveData({this, &NetSystem::OnReceiveData});
  connection->SetOnReceiveDataCallback({this, &NetSystem::OnReceiveFirstPacket});
  connection->SendPacket(*record);
  m_IsSendFirstPacket = true;
}

int NetSystem::OnReceiveFirstPacket(ByteArray& bytes, int length) {
  const Ref<NetConnect> connection = m_NetConnect;
  const Ref<STPkgSysInfo> record = m_SysInfo;
  bool accepted = false;
  if (length == STPkgSysInfo::kLength) {
    record->Serializer(*NetPacketMessage::Receive()->BuildSerializer(bytes, length));
    accepted = record->CheckCompatible() && connection->ReceivePacketSysInfo(*record);
  } else {
    LogSystem::LogError("Connect() : recv() sys info return {0}", length);
  }
  connection->SetOnReceiveDataCallback(nullptr);
  accepted ? connection->AddNetEvent(ENetConnectState::CryptOK, 0) : connection->CloseConnect();
  return 0;
}

#include "net/internal/socket.h"

// Asio orders memory with fences, which the thread sanitizer cannot follow and its locks make needless here.
#define ASIO_DISABLE_FENCED_BLOCK

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/log.h"
#include "net/net_packet_message.h"

namespace NetFrameWork {

namespace {

using asio::ip::tcp;

IpAddress Describe(const asio::ip::address& address) {
  const auto describe = [&](const auto& bytes) {
    return IpAddress{address.to_string(), address.is_v6(), {bytes[0], bytes[1]}};
  };
  return address.is_v6() ? describe(address.to_v6().to_bytes()) : describe(address.to_v4().to_bytes());
}

}  // namespace

IpAddress IpAddress::Parse(const std::string& literal) {
  std::error_code error;
  const asio::ip::address address = asio::ip::make_address(literal, error);
  if (error) throw FormatError("\"{}\" is not an IP address", literal);
  return Describe(address);
}

IpAddress IpAddress::Resolve(const std::string& host) {
  if (host.empty()) throw IoError("the host name is empty");
  asio::io_context context;
  std::error_code error;
  const auto found = tcp::resolver(context).resolve(host, "0", tcp::resolver::numeric_service, error);
  if (error || found.empty()) throw IoError("{}", error ? error.message() : "the host has no address");
  return Describe(found.begin()->endpoint().address());
}

std::string NameOf(const std::error_code& error) {
  const char* name = strerrorname_np(error.value());
  return name ? name : error.message();
}

/// The public operations post to the thread; everything private runs on it.
class Socket::Worker {
 public:
  Worker(const tcp::endpoint& server, bool isV6, Ref<NetPacketMessage> send, Ref<NetPacketMessage> receive,
         int bufferSize)
      : m_send(std::move(send)),
        m_receive(std::move(receive)),
        m_sendBuffer(New<ByteArray>(bufferSize)),
        m_receiveBuffer(New<ByteArray>(bufferSize)) {
    m_socket.open(isV6 ? tcp::v6() : tcp::v4());
    // A frame's packets already leave as one write; holding that back would only add delay.
    m_socket.set_option(tcp::no_delay(true));
    m_socket.async_connect(server, [this](std::error_code error) { Connected(error); });
    m_thread = std::thread([this] {
      if (!Engine::Guarded([this] { m_context.run(); })) End(Status::Step::Receive, asio::error::fault);
    });
  }

  ~Worker() { m_thread.join(); }

  /// Behind what was posted before, so that bytes already handed over still get their chance to leave.
  void Stop() {
    asio::post(m_context, [this] {
      std::error_code ignored;
      m_socket.shutdown(tcp::socket::shutdown_both, ignored);
      m_socket.close(ignored);
      m_context.stop();
    });
  }

  Status status() const {
    std::lock_guard lock(m_statusLock);
    return m_status;
  }

  void SendRaw(Bytes bytes) {
    asio::post(m_context, [this, bytes = std::move(bytes)] {
      m_raw.insert(m_raw.end(), bytes.begin(), bytes.end());
      if (!m_sending) SendNext();
    });
  }

  void StartSending() {
    asio::post(m_context, [this] {
      m_ringIsWanted = true;
      if (!m_sending) SendNext();
    });
  }

  void ResumeReceiving() {
    if (m_stalled.exchange(false)) asio::post(m_context, [this] { ReceiveNext(); });
  }

 private:
  void Connected(std::error_code error) {
    if (error) return End(Status::Step::Connect, error);
    {
      std::lock_guard lock(m_statusLock);
      m_status.connected = true;
    }
    ReceiveNext();
  }

  void ReceiveNext() {
    int room = ReceiveRoom();
    if (room == 0) {
      // The main thread may make room between the look and the flag, and then find no flag to clear: look again once
      // the flag is up. Whichever thread takes the flag down reads on, so that only one read is ever under way.
      m_stalled = true;
      room = ReceiveRoom();
      if (room == 0 || !m_stalled.exchange(false)) return;
    }
    m_socket.async_read_some(asio::buffer(m_receiveBuffer->bytes(), room), [this](std::error_code error, size_t count) {
      if (error) return FinishReceiving(error);
      m_receive->ReceiveData(*m_receiveBuffer, static_cast<int>(count));
      ReceiveNext();
    });
  }

  int ReceiveRoom() const { return std::min(m_receive->FreeSize(), m_receiveBuffer->Length()); }

  /// A failed send is reported only now, after whatever the server said before it hung up.
  void FinishReceiving(std::error_code error) {
    if (m_sendError) return End(Status::Step::Send, m_sendError);
    End(Status::Step::Receive, error == asio::error::eof ? std::error_code() : error);
  }

  void SendNext() {
    m_rawInFlight = std::exchange(m_raw, {});
    asio::const_buffer bytes = asio::buffer(m_rawInFlight);
    if (bytes.size() == 0 && m_ringIsWanted)
      bytes = asio::buffer(m_sendBuffer->bytes(), m_send->ReadSendData(*m_sendBuffer));
    m_sending = bytes.size() > 0;
    if (!m_sending) {
      m_ringIsWanted = false;
      return;
    }
    asio::async_write(m_socket, bytes, [this](std::error_code error, size_t) {
      if (!error) return SendNext();
      m_sendError = error;
      m_socket.shutdown(tcp::socket::shutdown_receive, error);
    });
  }

  void End(Status::Step step, std::error_code error) {
    std::lock_guard lock(m_statusLock);
    m_status = {m_status.connected, true, error, step};
  }

  const Ref<NetPacketMessage> m_send;
  const Ref<NetPacketMessage> m_receive;
  const Ref<ByteArray> m_sendBuffer;
  const Ref<ByteArray> m_receiveBuffer;
  Bytes m_raw;
  Bytes m_rawInFlight;
  bool m_ringIsWanted = false;
  bool m_sending = false;
  std::error_code m_sendError;
  std::atomic<bool> m_stalled{false};
  mutable std::mutex m_statusLock;
  Status m_status;

  asio::io_context m_context;
  asio::executor_work_guard<asio::io_context::executor_type> m_keepRunning{m_context.get_executor()};
  tcp::socket m_socket{m_context};
  std::thread m_thread;
};

Socket::Socket(const IpAddress& address, int port, bool isV6, Ref<NetPacketMessage> send, Ref<NetPacketMessage> receive,
               int bufferSize)
    : m_worker(
          std::make_unique<Worker>(tcp::endpoint(asio::ip::make_address(address.text), static_cast<uint16_t>(port)),
                                   isV6, std::move(send), std::move(receive), bufferSize)) {}

Socket::~Socket() {
  m_worker->Stop();
  Closed().push_back(std::move(m_worker));
}

void Socket::JoinClosed() { Closed().clear(); }

std::vector<std::unique_ptr<Socket::Worker>>& Socket::Closed() {
  static auto& workers = *new std::vector<std::unique_ptr<Worker>>;
  return workers;
}

Socket::Status Socket::status() const { return m_worker->status(); }
void Socket::SendRaw(Bytes bytes) { m_worker->SendRaw(std::move(bytes)); }
void Socket::StartSending() { m_worker->StartSending(); }
void Socket::ResumeReceiving() { m_worker->ResumeReceiving(); }

}  // namespace NetFrameWork

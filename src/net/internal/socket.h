#pragma once

#include <memory>
#include <optional>
#include <system_error>

#include "base/list.h"

namespace NetFrameWork {

class NetPacketMessage;

struct IpAddress {
  /// Throws `FormatError`.
  static IpAddress Parse(const std::string& literal);
  /// The host's first address. It blocks, and throws `IoError` when there is none.
  static IpAddress Resolve(const std::string& host);

  std::string text;
  bool isV6 = false;
  std::array<uint8_t, 2> leadingBytes{};
};

/// A TCP socket on a thread of its own, which does nothing but move bytes between the wire and two rings. The main
/// thread polls it. Freeing it closes the socket.
class Socket {
 public:
  struct Status {
    enum class Step { Connect, Receive, Send };

    bool connected = false;
    /// Nothing more will arrive in the ring.
    bool ended = false;
    /// Why it ended; none for an orderly close.
    std::error_code error;
    Step failedStep = Step::Connect;
  };

  /// Begins to connect. Throws `std::system_error` when it cannot even begin.
  Socket(const IpAddress& address, int port, bool isV6, Ref<NetPacketMessage> send, Ref<NetPacketMessage> receive,
         int bufferSize);
  ~Socket();
  /// Waits for the threads of freed sockets. The destructor cannot: a script may close the connection while the main
  /// thread holds a ring's lock, for which the socket's thread is waiting.
  static void JoinClosed();

  Status status() const;
  /// These bytes go out before whatever the send ring holds.
  void SendRaw(Bytes bytes);
  /// Sends until the send ring is empty.
  void StartSending();
  /// Reading stops while the receive ring is full. Call this after making room.
  void ResumeReceiving();

 private:
  class Worker;
  static std::vector<std::unique_ptr<Worker>>& Closed();

  std::unique_ptr<Worker> m_worker;
};

/// The symbolic name of a socket error, such as "ECONNRESET".
std::string NameOf(const std::error_code& error);

}  // namespace NetFrameWork

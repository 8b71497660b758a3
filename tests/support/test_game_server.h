#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/delegate.h"

/// The server's end of one connection, with blocking calls. It shares no code with the client, cipher included.
class GamePeer {
 public:
  explicit GamePeer(int socket) : m_socket(socket) {}

  /// Reads the client's record and gives the answer to send, which has a key when the client's had one.
  std::string Handshake();
  /// The payload as an enciphered frame.
  std::string Frame(std::string payload);
  /// False once the client is gone.
  bool Write(std::string_view bytes);
  /// Nothing once the client is gone.
  std::optional<std::string> ReadPacket();
  void Echo();

  std::string clientRecord;

 private:
  std::optional<std::string> Read(size_t count);

  int m_socket;
  std::optional<uint32_t> m_sendKey;
  uint32_t m_receiveKey = 0xC0FFEE11;
};

/// Listens on a free loopback port of both families, and serves one connection after another on its thread.
class TestGameServer {
 public:
  explicit TestGameServer(Delegate<void(GamePeer&)> serve);
  ~TestGameServer();

  int port() const { return m_port; }

 private:
  void SetCurrent(int connection);

  int m_listeners[2];
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  int m_current = -1;
  std::thread m_thread;
};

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

  /// Reads the client's record and gives the answer to send. When the client's record had a key, the server enciphers
  /// with it; and the answer has a key of the server's too, unless `plain` asks the client to send without a cipher.
  std::string Handshake(bool plain = false);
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
  std::optional<uint32_t> m_receiveKey;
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

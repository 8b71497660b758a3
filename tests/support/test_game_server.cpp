/*
 * Plays the server of a game connection over loopback sockets: a thread accepts one client at a
 * time and lends a `GamePeer` on its socket to the delegate. `Handshake` has to come first there,
 * since the keys it sets decide whether `Frame` and `ReadPacket` use the cipher. Each direction
 * has a key of its own. The destructor ends a blocked read by shutting the current socket down.
 */
#include "support/test_game_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

uint8_t Mask(uint32_t key, size_t position) { return static_cast<uint8_t>(key >> 8 * (position % 4)); }
uint32_t NextKey(uint32_t key) { return key * 1664525u + 1013904223u; }

/// -1 when the port is taken. Port 0 is replaced by the one that the system chose.
template <class Address>
int Listen(Address address, in_port_t Address::*portField, int& port) {
  address.*portField = htons(static_cast<uint16_t>(port));
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  const int listener = socket(generic->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  socklen_t size = sizeof(address);
  if (bind(listener, generic, size) != 0 || listen(listener, 4) != 0 || getsockname(listener, generic, &size) != 0) {
    close(listener);
    return -1;
  }
  port = ntohs(address.*portField);
  return listener;
}

}  // namespace

std::string GamePeer::Handshake(bool plain) {
  // A short read leaves zeros, so byte 5 is not 1 and no key is taken.
  clientRecord = Read(20).value_or(std::string(20, '\0'));
  std::string answer("\x14\x02\x00\x01\x00\x02", 6);
  answer.resize(20);
  if (clientRecord[5] == 1) std::memcpy(&m_sendKey.emplace(), &clientRecord[8], 4);
  if (m_sendKey && !plain) {
    answer[5] = 1;
    answer[7] = 4;
    std::memcpy(&answer[8], &m_receiveKey.emplace(0xC0FFEE11), 4);
  }
  return answer;
}

// The key moves on before it is used, so the first frame is already under the successor of the
// handshake's key. An empty payload goes out as two zero bytes and leaves the key alone. The
// length is little-endian in two bytes: 300 gives 0x2C, 0x01.
std::string GamePeer::Frame(std::string payload) {
  if (m_sendKey && !payload.empty()) {
    m_sendKey = NextKey(*m_sendKey);
    for (size_t i = 0; i < payload.size(); ++i)
      payload[i] = static_cast<char>((167 * payload[i] + 13) ^ Mask(*m_sendKey, i));
  }
  return std::string{static_cast<char>(payload.size()), static_cast<char>(payload.size() >> 8)} + payload;
}

bool GamePeer::Write(std::string_view bytes) {
  // Without MSG_NOSIGNAL, a client that has gone would raise SIGPIPE and end the test process.
  return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::optional<std::string> GamePeer::Read(size_t count) {
  std::string bytes(count, '\0');
  if (recv(m_socket, bytes.data(), count, MSG_WAITALL) != std::ssize(bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> GamePeer::ReadPacket() {
  const auto length = Read(2);
  auto payload =
      length ? Read(static_cast<uint8_t>((*length)[0]) | static_cast<uint8_t>((*length)[1]) << 8) : std::nullopt;
  if (payload && m_receiveKey) {
    // Apart from the mask, 'A' (65) travels as 167 * 65 + 13, which is 116 modulo 256, and 23 *
    // (116 - 13) gives 65 again.
    m_receiveKey = NextKey(*m_receiveKey);
    // 23 is the inverse of 167 modulo 256.
    for (size_t i = 0; char& byte : *payload) byte = static_cast<char>(23 * ((byte ^ Mask(*m_receiveKey, i++)) - 13));
  }
  return payload;
}

void GamePeer::Echo() {
  while (const auto packet = ReadPacket()) Write(Frame(*packet));
}

TestGameServer::TestGameServer(Delegate<void(GamePeer&)> serve) {
  for (int attempt = 0;; ++attempt) {
    // The system picks the port for IPv6, and IPv4 must get the same one; if it is taken there,
    // both are closed and a new port is drawn.
    m_port = 0;
    m_listeners[0] =
        Listen(sockaddr_in6{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback}, &sockaddr_in6::sin6_port, m_port);
    m_listeners[1] = Listen(sockaddr_in{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}},
                            &sockaddr_in::sin_port, m_port);
    if (m_listeners[0] >= 0 && m_listeners[1] >= 0) break;
    for (const int listener : m_listeners) close(listener);
    if (attempt == 20) throw IoError("cannot listen on both loopback addresses");
  }

  m_thread = std::thread([this, serve] {
    while (!m_stop) {
      pollfd waiting[] = {{m_listeners[0], POLLIN, 0}, {m_listeners[1], POLLIN, 0}};
      if (poll(waiting, 2, 10) <= 0) continue;
      const int connection = accept(waiting[waiting[0].revents ? 0 : 1].fd, nullptr, nullptr), on = 1;
      setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
      // Published before `m_stop` is tested, while the destructor sets `m_stop` before it looks at
      // `m_current`: whatever the timing, either the socket is shut down or `serve` is skipped.
      SetCurrent(connection);
      GamePeer peer(connection);
      if (!m_stop) serve(peer);
      // Withdrawn before the close, so the destructor cannot shut down a number that has passed to
      // another socket.
      SetCurrent(-1);
      close(connection);
    }
  });
}

void TestGameServer::SetCurrent(int connection) {
  std::lock_guard lock(m_mutex);
  m_current = connection;
}

TestGameServer::~TestGameServer() {
  m_stop = true;
  {
    std::lock_guard lock(m_mutex);
    if (m_current >= 0) shutdown(m_current, SHUT_RDWR);
  }
  m_thread.join();
  for (const int listener : m_listeners) close(listener);
}

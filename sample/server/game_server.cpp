/*
 * Accepts clients over TCP and carries length-prefixed packets between them and one shared world.
 * Each client's reads form a chain: a 20-byte record, then a two-byte length and its payload, over
 * and over, each read naming the step that follows it. The world answers through a callback that
 * finds the receiver's connection by id. One thread runs the handlers, so the world and the
 * connections need no locks.
 */
#include "game_server.h"

// One thread needs no fences, and the thread sanitizer cannot build them.
#define ASIO_DISABLE_FENCED_BLOCK

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <cstdio>

#include "net/crypt.h"
#include "world.h"

namespace Sample {

namespace {

using asio::ip::tcp;
using NetFrameWork::CDefNetCryptKey;

constexpr size_t kRecordLength = 20, kMethodAt = 5, kKeyAt = 8;
constexpr char kKeyedCipher = 1;
constexpr auto kRestockInterval = std::chrono::seconds(20);

std::span<uint8_t> AsBytes(std::string& text) { return {reinterpret_cast<uint8_t*>(text.data()), text.size()}; }

/// One client: the handshake, then frames both ways. It lives as long as a read or a write is pending.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, World& world, Id id) : m_socket(std::move(socket)), m_world(world), m_id(id) {}

  void Start() { Read(kRecordLength, &Connection::Handshake); }

  void Send(const Packet& packet) {
    std::string payload = packet.bytes();
    if (m_enciphers) {
      // The key changes before each payload, as in Dispatch, so payloads must leave in the order
      // they were enciphered; Write keeps it by appending.
      m_sendKey.Changekey();
      m_sendKey.Encipher(AsBytes(payload));
    }
    // The length goes low byte first and is never enciphered: 300 bytes give 0x2C, 0x01.
    Write(std::string{static_cast<char>(payload.size()), static_cast<char>(payload.size() >> 8)} + payload);
  }

 private:
  /// The answer is the client's own record, with our key in place of its key.
  void Handshake() {
    m_enciphers = m_received[kMethodAt] == kKeyedCipher;
    if (m_enciphers) {
      uint32_t key;
      std::memcpy(&key, &m_received[kKeyAt], sizeof(key));
      m_sendKey.SetKey(key);
      m_receiveKey.CreateKey();
      key = m_receiveKey.GetKey();
      std::memcpy(&m_received[kKeyAt], &key, sizeof(key));
    }
    // Write copies the record before Read shrinks the same buffer to two bytes, so this order
    // matters.
    Write(m_received);
    Read(sizeof(uint16_t), &Connection::ReadPayload);
  }

  void ReadPayload() { Read(Packet(m_received).Read<uint16_t>(), &Connection::Dispatch); }

  void Dispatch() {
    if (m_enciphers) {
      m_receiveKey.Changekey();
      m_receiveKey.Decipher(AsBytes(m_received));
    }
    try {
      m_world.Receive(m_id, Packet(m_received));
      // The next read starts after the world is done with this packet. When the world throws, none
      // starts, and the connection ends once its last write does.
      Read(sizeof(uint16_t), &Connection::ReadPayload);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "dropping a client: %s\n", error.what());
      m_world.Leave(m_id);
    }
  }

  void Read(size_t count, void (Connection::*next)()) {
    m_received.resize(count);
    asio::async_read(m_socket, asio::buffer(m_received),
                     [self = shared_from_this(), next](std::error_code error, size_t) {
                       error ? self->m_world.Leave(self->m_id) : ((*self).*next)();
                     });
  }

  void Write(const std::string& bytes) {
    m_waiting += bytes;
    // The buffer of a running write must not change, so later bytes gather in m_waiting. The
    // completion clears m_writing and calls this with nothing to add, which sends what gathered or
    // stops.
    if (!m_writing.empty() || m_waiting.empty()) return;
    m_writing.swap(m_waiting);
    asio::async_write(m_socket, asio::buffer(m_writing), [self = shared_from_this()](std::error_code error, size_t) {
      self->m_writing.clear();
      if (!error) self->Write("");
    });
  }

  tcp::socket m_socket;
  World& m_world;
  Id m_id;
  bool m_enciphers = false;
  CDefNetCryptKey m_sendKey, m_receiveKey;
  std::string m_received, m_writing, m_waiting;
};

class Server {
 public:
  Server(int port, int secondsDead)
      : m_acceptor(m_context, {asio::ip::address_v6::loopback(), static_cast<uint16_t>(port)}),
        m_world(
            [this](Id player, const Packet& packet) {
              // An unknown id gets an empty entry here, whose lock fails like that of a closed
              // connection, and the packet is dropped.
              if (const auto connection = m_connections[player].lock()) connection->Send(packet);
            },
            secondsDead) {}

  void Run() {
    std::printf("port %d\n", m_acceptor.local_endpoint().port());
    std::fflush(stdout);
    Accept();
    RestockLater();
    RespawnLater();
    m_context.run();
  }

 private:
  void Accept() {
    m_acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (!error) {
        socket.set_option(tcp::no_delay(true), error);
        const Id id = m_world.NewPlayer();
        const auto connection = std::make_shared<Connection>(std::move(socket), m_world, id);
        std::erase_if(m_connections, [](const auto& entry) { return entry.second.expired(); });
        m_connections[id] = connection;
        connection->Start();
      }
      Accept();
    });
  }

  void RestockLater() {
    m_timer.expires_after(kRestockInterval);
    m_timer.async_wait([this](std::error_code) {
      m_world.Restock();
      RestockLater();
    });
  }

  void RespawnLater() {
    // One tick is one second of a fallen player's wait: with secondsDead 3, the third tick after
    // the fall brings the player back.
    m_respawnTimer.expires_after(std::chrono::seconds(1));
    m_respawnTimer.async_wait([this](std::error_code) {
      m_world.RespawnTheFallen();
      RespawnLater();
    });
  }

  asio::io_context m_context;
  tcp::acceptor m_acceptor;
  asio::steady_timer m_timer{m_context};
  asio::steady_timer m_respawnTimer{m_context};
  // Weak, so that pending reads and writes alone decide how long a connection lives; expired
  // entries go at the next accept.
  std::map<Id, std::weak_ptr<Connection>> m_connections;
  World m_world;
};

}  // namespace

void ServeGame(int port, int secondsDead) { Server(port, secondsDead).Run(); }

}  // namespace Sample

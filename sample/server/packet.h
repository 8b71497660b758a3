#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Sample {

/// The group in the high byte, the sub-message in the low one.
enum class Message : uint16_t {
  LogIn = 0x0101,       ///< up: name. Down: the player's id
  EnterScene = 0x0201,  ///< down: scene. Up, once it is loaded: nothing
  Appear = 0x0202,      ///< down: id, kind, name, x, z, yaw, health, travel, armed
  Vanish = 0x0203,      ///< down: id
  Move = 0x0204,        ///< up: count, then x and z of each point. Down: id first
  Travel = 0x0205,      ///< up: travel. Down: id first
  Use = 0x0206,         ///< up: the id of an elder, a chest or a gate
  Arm = 0x0207,         ///< down: id
  Say = 0x0208,         ///< down: text
  Chat = 0x0209,        ///< up: a line. Down: who said it (empty for the server), the line
  Bag = 0x020A,         ///< down: count, then name, icon and slot of each item
  Equip = 0x020B,       ///< up: item, slot. Down, once worn: the same
  Cast = 0x0301,        ///< up: skill, target. Down: caster first
  Hurt = 0x0302,        ///< down: attacker, skill, victim, damage, health
};

/// The plain payload of a frame: written at its end, and read from its start.
class Packet {
 public:
  template <class... Fields>
  explicit Packet(Message message, const Fields&... fields)
      : m_bytes{static_cast<char>(static_cast<int>(message) >> 8), static_cast<char>(message)} {
    (Write(fields), ...);
  }
  explicit Packet(std::string bytes) : m_bytes(std::move(bytes)) {}

  const std::string& bytes() const { return m_bytes; }

  void Write(const std::string& text) { m_bytes.append(text.c_str(), text.size() + 1); }
  template <class T>
  void Write(const T& number) {
    m_bytes.append(reinterpret_cast<const char*>(&number), sizeof(T));
  }

  template <class T>
  T Read() {
    if (m_bytes.size() - m_position < sizeof(T)) throw std::runtime_error("a packet is cut short");
    T number;
    std::memcpy(&number, &m_bytes[m_position], sizeof(T));
    m_position += sizeof(T);
    return number;
  }
  Message ReadMessage() {
    const int group = Read<uint8_t>();
    return static_cast<Message>(group << 8 | Read<uint8_t>());
  }
  std::string ReadText() {
    std::string text;
    while (const char c = Read<char>()) text += c;
    return text;
  }

 private:
  std::string m_bytes;
  size_t m_position = 0;
};

}  // namespace Sample

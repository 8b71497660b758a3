// To talk to a server with another table or key step, change this file and nothing else. The key travels in the clear,
// so this hides packets from a glance, not from an attacker.

#include <random>

#include "net/crypt.h"

namespace NetFrameWork {

namespace {

using Table = std::array<uint8_t, 256>;

constexpr Table s_EncodeMap = [] {
  Table table{};
  for (int x = 0; x < 256; ++x) table[x] = static_cast<uint8_t>(167 * x + 13);
  return table;
}();

constexpr Table s_DecodeMap = [] {
  Table table{};
  for (int x = 0; x < 256; ++x) table[s_EncodeMap[x]] = static_cast<uint8_t>(x);
  return table;
}();

uint8_t Mask(uint32_t key, size_t position) { return static_cast<uint8_t>(key >> 8 * (position % 4)); }

}  // namespace

void CDefNetCryptKey::CreateKey() { m_ulKey = std::random_device()(); }

void CDefNetCryptKey::Changekey() { m_ulKey = m_ulKey * 1664525u + 1013904223u; }

void CDefNetCryptKey::Encipher(std::span<uint8_t> bytes) const {
  const uint32_t key = m_ulKey;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = s_EncodeMap[bytes[i]] ^ Mask(key, i);
}

void CDefNetCryptKey::Decipher(std::span<uint8_t> bytes) const {
  const uint32_t key = m_ulKey;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = s_DecodeMap[bytes[i] ^ Mask(key, i)];
}

}  // namespace NetFrameWork

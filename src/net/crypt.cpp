/*
 * Runs packets through a cipher in place, with the buffer checks and the copying in Convert and
 * the arithmetic in the key class. Encoder and decoder both step their key before a packet, so the
 * two ends must handle the same packets in the same order.
 */
#include "net/crypt.h"

namespace NetFrameWork {

namespace {

constexpr int kKeyBytes = sizeof(uint32_t);

}  // namespace

int ICrypt::Convert(const Ref<ByteArray>& pDes, int nDesLen, const Ref<ByteArray>& pSrc, int nSrcLen) {
  if (nSrcLen == 0 || !pDes || !pSrc || nDesLen < nSrcLen) return 0;
  const std::span<uint8_t> output = pDes->Slice(0, nSrcLen);
  // memcpy must not be given overlapping ranges, so a call on one buffer skips it.
  if (pDes != pSrc) std::memcpy(output.data(), pSrc->Slice(0, nSrcLen).data(), output.size());
  Transform(output);
  return nSrcLen;
}

bool CDefNetCryptEncoder::SetPublicKey(ByteArray& keys, int) {
  uint32_t key;
  std::memcpy(&key, keys.Slice(0, kKeyBytes).data(), kKeyBytes);
  m_Key.SetKey(key);
  return true;
}

void CDefNetCryptEncoder::Transform(std::span<uint8_t> bytes) {
  m_Key.Changekey();
  m_Key.Encipher(bytes);
}

int CDefNetCryptDecoder::GetPublicKey(ByteArray& keys) const {
  const uint32_t key = m_Key.GetKey();
  std::memcpy(keys.Slice(0, kKeyBytes).data(), &key, kKeyBytes);
  return kKeyBytes;
}

void CDefNetCryptDecoder::Transform(std::span<uint8_t> bytes) {
  m_Key.Changekey();
  m_Key.Decipher(bytes);
}

}  // namespace NetFrameWork

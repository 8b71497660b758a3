#pragma once

#include "base/list.h"

namespace NetFrameWork {

/// What both directions of a packet cipher have in common. Lengths never change.
class ICrypt : public Object {
 public:
  /// The length of the output over that of the input.
  float GetMaxMulti() const { return 1.f; }
  bool CanUseSameBuff() const { return true; }

 protected:
  /// Gives the number of bytes produced: 0, with no key step, for no bytes, a missing buffer or too little room.
  int Convert(const Ref<ByteArray>& pDes, int nDesLen, const Ref<ByteArray>& pSrc, int nSrcLen);

 private:
  /// One packet, in place.
  virtual void Transform(std::span<uint8_t> bytes) = 0;
};

class ICryptEncoder : public ICrypt {
 public:
  /// Takes the peer's key.
  virtual bool SetPublicKey(ByteArray& keys, int nLen) = 0;
  int Encode(const Ref<ByteArray>& pBuff, int nLen) { return Convert(pBuff, nLen, pBuff, nLen); }
  int Encode(const Ref<ByteArray>& pDes, int nDesLen, const Ref<ByteArray>& pSrc, int nSrcLen) {
    return Convert(pDes, nDesLen, pSrc, nSrcLen);
  }
};

class ICryptDecoder : public ICrypt {
 public:
  /// Writes this side's key, and gives its length.
  virtual int GetPublicKey(ByteArray& keys) const = 0;
  int Decode(const Ref<ByteArray>& pBuff, int nLen) { return Convert(pBuff, nLen, pBuff, nLen); }
  int Decode(const Ref<ByteArray>& pDes, int nDesLen, const Ref<ByteArray>& pSrc, int nSrcLen) {
    return Convert(pDes, nDesLen, pSrc, nSrcLen);
  }
};

class CNullCryptEncoder final : public ICryptEncoder {
 public:
  bool SetPublicKey(ByteArray&, int) override { return true; }

 private:
  void Transform(std::span<uint8_t>) override {}
};

class CNullCryptDecoder final : public ICryptDecoder {
 public:
  int GetPublicKey(ByteArray&) const override { return 0; }

 private:
  void Transform(std::span<uint8_t>) override {}
};

/// The keyed cipher's arithmetic, which must match the server's. All of it is in crypt_key.cpp.
class NATIVE CDefNetCryptKey {
 public:
  void CreateKey();
  void SetKey(uint32_t key) { m_ulKey = key; }
  uint32_t GetKey() const { return m_ulKey; }
  /// One step, taken before each packet.
  void Changekey();

  void Encipher(std::span<uint8_t> bytes) const;
  void Decipher(std::span<uint8_t> bytes) const;

 private:
  uint32_t m_ulKey = 0;
};

class CDefNetCryptEncoder final : public ICryptEncoder {
 public:
  /// The first four bytes, whatever the length says.
  bool SetPublicKey(ByteArray& keys, int nLen) override;

 private:
  void Transform(std::span<uint8_t> bytes) override;

  CDefNetCryptKey m_Key;
};

/// It draws a new key of its own.
class CDefNetCryptDecoder final : public ICryptDecoder {
 public:
  CDefNetCryptDecoder() { m_Key.CreateKey(); }
  int GetPublicKey(ByteArray& keys) const override;

 private:
  void Transform(std::span<uint8_t> bytes) override;

  CDefNetCryptKey m_Key;
};

}  // namespace NetFrameWork

/*
 * Wraps an OpenSSL digest context: the constructor starts it, `Add` feeds it and `Finish` closes
 * it and writes the result as text.
 */
#include "base/digest.h"

#include <openssl/evp.h>

#include "base/error.h"

Digest::Digest(Algorithm algorithm) : m_context(EVP_MD_CTX_new()) {
  if (m_context && EVP_DigestInit_ex(m_context, algorithm == Algorithm::Sha1 ? EVP_sha1() : EVP_md5(), nullptr)) return;
  // The destructor does not run when a constructor throws, so the context is freed here; null is
  // accepted.
  EVP_MD_CTX_free(m_context);
  throw InvalidOperation("the digest is not available");
}

Digest::~Digest() { EVP_MD_CTX_free(m_context); }

Digest& Digest::Add(std::span<const uint8_t> bytes) {
  EVP_DigestUpdate(m_context, bytes.data(), bytes.size());
  return *this;
}

Digest& Digest::Add(std::string_view text) { return Add({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); }

std::string Digest::Finish() {
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_DigestFinal_ex(m_context, bytes, &size);
  std::string hex;
  // Two digits a byte keep leading zeros: 10 becomes "0a".
  for (unsigned i = 0; i < size; ++i) hex += fmt::format("{:02x}", bytes[i]);
  return hex;
}

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/annotations.h"

struct evp_md_ctx_st;

/// A digest of bytes that may arrive in pieces. These show damage, not origin.
class NATIVE Digest {
 public:
  enum class Algorithm { Sha1, Md5 };

  explicit Digest(Algorithm algorithm = Algorithm::Sha1);
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;
  ~Digest();

  Digest& Add(std::span<const uint8_t> bytes);
  Digest& Add(std::string_view text);
  /// In lower-case hexadecimal. Nothing may be added afterwards.
  std::string Finish();

 private:
  evp_md_ctx_st* m_context;
};

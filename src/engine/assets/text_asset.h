#pragma once

#include "base/list.h"
#include "engine/scene/asset.h"

namespace Engine {

/// A file as it is: text or any other bytes.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(Bytes bytes) : m_bytes(std::move(bytes)) {}

  PROPERTY const Bytes& bytes() const { return m_bytes; }
  /// Without a byte order mark.
  PROPERTY std::string_view text() const;
  int64_t byteSize() const override { return static_cast<int64_t>(m_bytes.size()); }

 private:
  void Dismantle() override { m_bytes = Bytes(); }

  Bytes m_bytes;
};

}  // namespace Engine

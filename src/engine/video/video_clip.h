#pragma once

#include <string>

#include "engine/scene/asset.h"

namespace Engine {

/// A video that a player may name in place of a URL: a file, or an http or https address.
class VideoClip final : public Asset {
 public:
  VideoClip() = default;
  explicit VideoClip(std::string originalPath) : m_originalPath(std::move(originalPath)) {}

  PROPERTY const std::string& originalPath() const { return m_originalPath; }

 private:
  STORED std::string m_originalPath;
};

}  // namespace Engine

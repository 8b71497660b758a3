#pragma once

#include <cstdint>
#include <string_view>

#include "base/annotations.h"

namespace Engine {

/// The 32 layers that cameras, lights and ray casts select nodes by. A mask is an `int` with one bit a layer.
class Layers {
 public:
  Layers() = delete;

  static constexpr int Count = 32;
  static constexpr int Default = 0;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int EveryMask = -1;

  /// -1 when unknown.
  static int Find(std::string_view name);
  /// Empty for an unnamed layer.
  static std::string_view NameOf(int layer);

  /// The mask of one layer. That of -1 selects layer 31, which is never named.
  static constexpr int MaskOf(int layer) { return static_cast<int>(uint32_t{1} << (layer & (Count - 1))); }
  static constexpr bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

}  // namespace Engine

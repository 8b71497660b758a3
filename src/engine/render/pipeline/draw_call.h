#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/math/color.h"
#include "base/math/geometry.h"

namespace Engine {

class Material;
class Mesh;
class PropertySheet;
class Texture;
struct LightmapData;

enum class CompareFunction : uint8_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class StencilOp : uint8_t { Keep, Zero, Replace, Increment, Decrement };

/// Where materials are drawn among each other.
struct RenderQueue {
  static constexpr int Geometry = 2000;
  static constexpr int AlphaTest = 2450;
  /// Later queues are drawn after the sky, from back to front.
  static constexpr int LastOpaque = 2500;
  static constexpr int Transparent = 3000;
  static constexpr int Last = 5000;
};

/// A pixel is drawn when `reference` compares true with the buffer's value, which `pass` then changes. Each camera
/// that clears depth also zeroes the buffer.
struct NATIVE StencilState {
  CompareFunction compare = CompareFunction::Always;
  StencilOp pass = StencilOp::Keep;
  uint8_t reference = 0;

  bool operator==(const StencilState&) const = default;
};

struct NATIVE DrawInstance {
  Matrix4x4 matrix;
  Color color = Color::white;
};

/// One mesh drawn with one material. It owns nothing: what it points to must stay as it is until the camera that asked
/// has drawn, and no script or hook runs before then.
struct NATIVE DrawCall {
  Mesh* mesh = nullptr;
  Material* material = nullptr;
  /// Overrides the material's values.
  const PropertySheet* properties = nullptr;
  /// Overrides "_MainTex".
  Texture* mainTexture = nullptr;
  Matrix4x4 matrix;
  int subMesh = 0;

  /// In world space. Transparent draws are sorted by its centre.
  Bounds bounds;
  /// Transparent draws go by sorting layer, sorting order, queue, distance, and then the order they were submitted in.
  int sortingLayer = 0;
  int sortingOrder = 0;
  /// -1 takes the material's.
  int renderQueue = -1;
  /// The node's layer, for the sun's mask and for projectors.
  int layer = 0;

  bool castShadows = false;
  bool receiveShadows = false;
  /// False leaves the colours alone: a mask that only marks the stencil buffer.
  bool writeColor = true;
  /// Drawn over what the camera drew before, however near that was: what a canvas draws, among which and the renderers
  /// beside it only the sorting order counts.
  bool ignoreDepth = false;
  StencilState stencil;
  /// Nothing is drawn outside the screen rectangle around this one, which lies in the mesh's own xy plane.
  std::optional<Rect> clip;

  /// The mesh is a static batch, whose neighbouring sub-meshes may be drawn together.
  bool batched = false;
  const LightmapData* lightmap = nullptr;
  Vector4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};
  /// Either takes the place of `matrix`. See `Mesh::usedBones` for the rows.
  std::span<const Vector4> boneRows;
  std::span<const DrawInstance> instances;
};

}  // namespace Engine

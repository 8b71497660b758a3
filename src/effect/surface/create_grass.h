#pragma once

#include <vector>

#include "base/math/matrix.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class CommandBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
}  // namespace Engine

/// A square field of grass blades in front of its node, drawn as instanced quads in batches of 1023: each frame, or
/// once through a command buffer on the main camera. The field is laid out once, at start.
class CreateGrass final : public Engine::Component {
 public:
  static constexpr int kBatchSize = 1023;

  /// Side of the field in world units; the blades are at most one unit apart.
  STORED int planeSize = 10;
  /// Blades a side; 0 counts as 10.
  STORED int grassCount = 20;
  /// How far a blade may stray from its place.
  STORED float offsetRange = 0.2f;
  /// Draws the blades with "_Colors", one colour per instance.
  STORED Ref<Engine::Material> grassMaterial;
  STORED bool isUseCommandBuffer = false;

  /// Each of exactly 1023 matrices; the slots after the last blade are all zero.
  NATIVE const std::vector<std::vector<Matrix4x4>>& batches() const { return _ListMatrix; }
  PROPERTY int batchCount() const { return static_cast<int>(_ListMatrix.size()); }
  PROPERTY bool hasCommandBuffer() const { return static_cast<bool>(_CmdBuff); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override { RemoveCommandBuffer(); }
  void OnDestroy() override { RemoveCommandBuffer(); }

  static Ref<Engine::Mesh> MakeBlade();
  void LayOut();
  void PaintBlades();
  void RecordCommandBuffer();
  /// Takes the recorded draws off the camera, so that a field that is gone is not drawn.
  void RemoveCommandBuffer();

  Ref<Engine::Mesh> grassMesh;
  std::vector<std::vector<Matrix4x4>> _ListMatrix;
  Ref<Engine::MaterialPropertyBlock> _props;
  Weak<Engine::Camera> _MainCamera;
  Ref<Engine::CommandBuffer> _CmdBuff;
};

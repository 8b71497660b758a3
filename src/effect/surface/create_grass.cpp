/*
 * Lays out a square field of blades once at start, as batches of translation matrices with one
 * shared set of random colours, then draws it in one of two ways. Each update either issues the
 * instanced draws itself or sees to it that a recorded command buffer hangs on the main camera.
 * Both ways read the same mesh, batches and property block, so these are built before the first
 * draw. The direct way first takes a recorded buffer off the camera, so the field is not drawn
 * twice after the flag changes.
 */
#include "effect/surface/create_grass.h"

#include <algorithm>

#include "base/math/random.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"

using Engine::Random;

namespace {

/// Fills the slots of a batch that hold no blade: it draws nothing.
constexpr Matrix4x4 kNoBlade{Vector4(), Vector4(), Vector4(), Vector4()};

}  // namespace

void CreateGrass::OnStart() {
  grassMesh = MakeBlade();
  LayOut();
  PaintBlades();
  _MainCamera = Engine::Camera::main();
}

Ref<Engine::Mesh> CreateGrass::MakeBlade() {
  const auto mesh = New<Engine::Mesh>();
  mesh->set_name("Grass");
  mesh->set_vertices({{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}});
  mesh->set_uv({{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}});
  mesh->set_triangles({0, 3, 1, 3, 0, 2});
  mesh->RecalculateBounds();
  return mesh;
}

void CreateGrass::LayOut() {
  _ListMatrix.clear();
  if (grassCount == 0) grassCount = 10;
  // 10 units over 20 blades give a step of 0.5; 10 over 5 would give 2 and is held at 1, so that
  // field covers less than planeSize.
  const float step = std::clamp(static_cast<float>(planeSize) / static_cast<float>(grassCount), 0.f, 1.f);
  const Vector3 origin = node().position();
  size_t filled = 0;
  _ListMatrix.emplace_back(kBatchSize, kNoBlade);
  for (int i = 0; i < grassCount; ++i) {
    for (int j = 0; j < grassCount; ++j) {
      // One stray serves both axes, so a blade shifts along the diagonal of the grid.
      const float stray = Random::Range(-offsetRange, offsetRange);
      const Vector3 place(origin.x + static_cast<float>(i) * step + stray, origin.y,
                          origin.z + static_cast<float>(j) * step + stray);
      _ListMatrix.back()[filled++] = Matrix4x4::Translate(place);
      // A full batch opens the next at once. The default 20 by 20 blades fill 400 slots of one
      // batch; 32 by 32 put their last blade into a second.
      if (filled == kBatchSize) {
        _ListMatrix.emplace_back(kBatchSize, kNoBlade);
        filled = 0;
      }
    }
  }
}

void CreateGrass::PaintBlades() {
  // Sized for one batch and used with each of them, so blades in the same slot of different
  // batches share a colour.
  std::vector<Vector4> colors(kBatchSize);
  for (Vector4& color : colors) {
    const float red = Random::Range(0.16f, 0.165f);
    const float blue = Random::Range(0.29f, 0.36f);
    color = {red, 0.945f, blue, 1.f};
  }
  _props = New<Engine::MaterialPropertyBlock>();
  _props->SetVectorArray("_Colors", colors);
}

void CreateGrass::OnUpdate() {
  if (!grassMaterial || !grassMesh) return;
  if (isUseCommandBuffer) {
    // Recorded once and then left alone: a material set later is taken up only after the buffer
    // has been removed.
    if (!_CmdBuff) RecordCommandBuffer();
    return;
  }
  RemoveCommandBuffer();
  for (const std::vector<Matrix4x4>& batch : _ListMatrix) {
    Engine::Graphics::DrawMeshInstanced(*grassMesh, 0, *grassMaterial, batch, _props, false, node().layer());
  }
}

void CreateGrass::RecordCommandBuffer() {
  const Ref<Engine::Camera> camera = _MainCamera.Lock();
  // Returning before the buffer is made leaves _CmdBuff null, so the next update tries again.
  if (!camera) return;
  _CmdBuff = New<Engine::CommandBuffer>();
  _CmdBuff->name = "Grass";
  for (const std::vector<Matrix4x4>& batch : _ListMatrix) {
    _CmdBuff->DrawMeshInstanced(*grassMesh, 0, *grassMaterial, 0, batch, _props);
  }
  camera->AddCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, *_CmdBuff);
}

void CreateGrass::RemoveCommandBuffer() {
  if (!_CmdBuff) return;
  // The camera may be gone already; the buffer is dropped either way, and a second call finds null
  // and does nothing.
  if (const Ref<Engine::Camera> camera = _MainCamera.Lock()) {
    camera->RemoveCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, *_CmdBuff);
  }
  _CmdBuff = nullptr;
}

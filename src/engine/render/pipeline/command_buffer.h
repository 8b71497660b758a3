#pragma once

#include <memory>

#include "engine/render/renderer/renderer.h"
#include "engine/render/texture/render_texture.h"

namespace Engine {

struct ViewState;

/// Drawing steps recorded for later: run them with `Graphics::ExecuteCommandBuffer`, or attach them to a camera. They
/// start with the target and matrices in force, and put those back at their end; globals that they set stay set.
/// A draw whose mesh, renderer or material is gone by then is skipped.
class CommandBuffer : public Object {
 public:
  CommandBuffer();
  ~CommandBuffer() override;

  std::string name;

  void Clear();

  /// None is the screen. The viewport becomes the whole target.
  void SetRenderTarget(const Ref<RenderTexture>& target);
  void SetViewport(const Rect& pixels);
  void SetViewProjectionMatrices(const Matrix4x4& worldToCamera, const Matrix4x4& projection);
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);

  void SetGlobalFloat(std::string_view property, float value) { SetGlobalVector(property, {value, 0.f, 0.f, 0.f}); }
  void SetGlobalVector(std::string_view property, const Vector4& value);
  void SetGlobalTexture(std::string_view property, const Ref<Texture>& value);

  /// A pass of -1 stands for all that a camera would draw.
  /// The renderer is drawn in the pose it has when the buffer runs, also while it is off.
  void DrawRenderer(Renderer& renderer, Material& material, int subMesh = 0, int pass = -1);
  void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh = 0, int pass = -1,
                const Ref<MaterialPropertyBlock>& properties = nullptr);
  /// See `Graphics::DrawMeshInstanced`.
  void DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, int pass, const std::vector<Matrix4x4>& matrices,
                         const Ref<MaterialPropertyBlock>& properties = nullptr);

 private:
  friend class CameraRender;
  friend class Graphics;

  struct Commands;
  class Player;

  void Run(RenderTexture& target, const PixelRect& viewport, const ViewState& view) const;

  std::unique_ptr<Commands> m_commands;
};

}  // namespace Engine

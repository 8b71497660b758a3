#pragma once

#include <array>
#include <optional>

#include "engine/render/internal/gpu_mesh.h"
#include "engine/render/internal/program.h"
#include "engine/render/internal/shader_definition.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/pipeline/draw_call.h"
#include "engine/render/texture/render_texture.h"

namespace Engine {

class Shader;

/// Everything that the draws of one view share.
struct ViewState {
  ViewUniforms uniforms;
  Texture* shadowMap = nullptr;
  Texture* reflectionCube = nullptr;
  uint32_t sunMask = 0;
  bool invertCulling = false;
};

/// Which passes of which shader draw a `DrawCall`.
struct Technique {
  /// The material's own shader, or the error colour when it has no usable one. Empty only when that is missing too.
  static Technique Of(const Material& material);

  const Shader* shader = nullptr;
  const SubShader* tier = nullptr;
};

/// Turns draw calls into GL calls for one target. It knows the GL state only while it lives, so nothing else may draw
/// meanwhile. Without a context, or with a target that the device cannot make, it does nothing.
class Painter {
 public:
  Painter(RenderTexture& target, const PixelRect& viewport, const ViewState& view);
  Painter(RenderTexture& target, const ViewState& view);
  Painter(const Painter&) = delete;
  ~Painter();

  /// Within the viewport. Clearing depth also zeroes the stencil buffer.
  void Clear(bool depth, std::optional<Color> color);

  /// Pass numbers that stand for a kind of pass.
  static constexpr int kColorPasses = -1;
  static constexpr int kShadowPasses = -2;
  /// Draws the sub-meshes from `draw.subMesh` on, which must be of one topology.
  void Draw(const DrawCall& draw, const Technique& technique, int pass = kColorPasses, int subMeshCount = 1);

  /// Must be called when a material or a global has changed since the last draw.
  void ForgetValues() { m_binding = {}; }

 private:
  /// While this stays the same from one draw to the next, so do the program, its textures and most of its uniforms.
  struct Binding {
    const ShaderPass* pass = nullptr;
    const Material* material = nullptr;
    const PropertySheet* properties = nullptr;
    Texture* mainTexture = nullptr;
    const LightmapData* lightmap = nullptr;
    uint32_t variant = 0;
    bool ignoreDepth = false;

    bool operator==(const Binding&) const = default;
  };

  struct PassState {
    std::array<GLenum, 4> blend{};
    GLenum depthTest = 0;
    GLenum cullFace = 0;
    bool depthWrite = false;
    std::array<float, 2> depthOffset{};

    bool operator==(const PassState&) const = default;
  };

  struct DrawState {
    GLenum frontFace = 0;
    std::array<bool, 4> colorMask{};
    StencilState stencil;
    PixelRect scissor;

    bool operator==(const DrawState&) const = default;
  };

  Binding BindingOf(const DrawCall& draw, const ShaderPass& pass) const;
  bool Bind(const Binding& binding, const Shader& shader);
  std::span<const Vector4> FindNumbers(int id, const ShaderDefinition& shader) const;
  Texture* FindTexture(int id, const ShaderDefinition& shader) const;
  void BindTexture(int unit, Program::Sampler& sampler, Texture* texture);
  PassState PassStateOf(const ShaderPass& pass, const ShaderDefinition& shader) const;
  DrawState DrawStateOf(const DrawCall& draw, const ShaderPass& pass) const;
  PixelRect ScissorOf(const DrawCall& draw) const;
  void Apply(const PassState& state);
  void Apply(const DrawState& state);
  void SetObjectUniforms(const DrawCall& draw);
  void DrawGeometry(const DrawCall& draw, GpuMesh& mesh, const GpuMesh::Range& range);

  Ref<RenderTexture> m_target;
  PixelRect m_viewport;
  ViewState m_view;
  uint64_t m_viewStamp;
  bool m_canDraw;

  Binding m_binding;
  Program* m_program = nullptr;
  std::optional<PassState> m_passState;
  std::optional<DrawState> m_drawState;
};

}  // namespace Engine

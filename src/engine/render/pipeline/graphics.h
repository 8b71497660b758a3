#pragma once

#include "base/math/geometry.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/render_texture.h"

namespace Engine {

class CommandBuffer;
class RenderView;

enum class GraphicsDeviceType { None, OpenGLES3, OpenGLES2 };

/// What the device offers. It is read once when the context opens, before any start callback; a test may put other
/// answers in its place to reach the fallbacks of weaker devices.
struct DeviceCapabilities {
  GraphicsDeviceType deviceType = GraphicsDeviceType::None;
  int shaderLevel = 0;
  /// A phone or tablet, whose fill rate is dearer.
  bool isMobilePlatform = false;
  /// One bit a `RenderTextureFormat`.
  uint32_t renderTextureFormats = 0;

  bool Supports(RenderTextureFormat format) const {
    return (renderTextureFormats >> static_cast<int>(format) & 1u) != 0;
  }
  void SetSupport(RenderTextureFormat format, bool supported);
};

/// Drawing without renderers, and facts about the device. Main thread only. With no context nothing is drawn.
class Graphics {
 public:
  Graphics() = delete;

  static constexpr int MaxInstances = 1023;

  PROPERTY static GraphicsDeviceType deviceType();
  PROPERTY static std::string deviceName();
  PROPERTY static std::string deviceVersion();
  /// 35 for OpenGL ES 3.0, 45 for later ones, 0 with no device.
  PROPERTY static int shaderLevel();
  PROPERTY static bool supportsImageEffects() { return RenderTexture::IsSupported(RenderTextureFormat::ARGB32); }

  /// The answers that `deviceType`, `shaderLevel` and `RenderTexture::IsSupported` give. None without a context.
  NATIVE static const DeviceCapabilities& capabilities();
  /// Until `ResetCapabilities`, these answers stand for the device's own, also across a new context.
  NATIVE static void OverrideCapabilities(const DeviceCapabilities& answers);
  NATIVE static void ResetCapabilities();

  /// What the window shows, with alpha, depth and stencil. It keeps the last frame until the next is drawn.
  NATIVE static RenderTexture& screen();
  /// `RenderTexture::active`, or the screen.
  NATIVE static RenderTexture& ActiveTarget();
  /// Writes the screen as a PNG file. Throws `IoError`.
  NATIVE static void SaveScreenshot(const std::string& path);

  /// Swaps front and back faces, for a mirrored camera. Toggle it: a mirror can be seen in a mirror.
  PROPERTY static bool invertCulling();
  static void set_invertCulling(bool value);

  /// Clears the active target.
  static void Clear(bool clearDepth, bool clearColor, const Color& color);

  /// Stretches `source` over `destination`, which becomes the active target; none is the screen. A material gets the
  /// source as "_MainTex", and draws one pass, or all with -1.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                   const Ref<Material>& material = nullptr, int pass = -1);
  /// The same with up to four offsets, in texels of the source, for the shader's `u_blitTaps`. Without a material the
  /// four taps are averaged.
  static void BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                           const Ref<Material>& material, const std::vector<Vector2>& offsets);
  /// Draws a rectangle into the active target, which spans 0..1 both ways.
  static void DrawQuad(Material& material, int pass, const Rect& area, const Rect& uv);

  /// Has every camera draw the mesh in this frame.
  static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer = 0, int subMesh = 0,
                       const Ref<MaterialPropertyBlock>& properties = nullptr, bool shadows = true);
  /// The same for up to `MaxInstances` copies in one draw. The block's vector array "_Colors" tints each.
  static void DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                                const Ref<MaterialPropertyBlock>& properties = nullptr, bool shadows = true,
                                int layer = 0);

  /// Runs it now, starting on the active target.
  static void ExecuteCommandBuffer(const CommandBuffer& buffer);

 private:
  friend class CameraRender;
  friend class RenderPipeline;

  static void SubmitFrameDraws(RenderView& view);
  static void ForgetFrameDraws();
  /// Asks the context that has just opened, or forgets the answers when it has closed.
  static void ReadCapabilities();
};

}  // namespace Engine

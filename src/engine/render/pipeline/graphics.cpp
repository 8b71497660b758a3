/*
 * Draws quads and blits at once, and collects meshes to be drawn with the frame. The immediate
 * calls paint to the active target, or to the screen when there is none, through a view of the
 * unit square. `DrawMesh` and `DrawMeshInstanced` only record; `SubmitFrameDraws` offers the
 * records to a view, and `ForgetFrameDraws` empties them once the views are done. All of it shares
 * one state, which also keeps the device's capabilities and the answers that may override them.
 */
#include "engine/render/pipeline/graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "base/error.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/internal/painter.h"
#include "engine/render/internal/recorded_draw.h"
#include "engine/render/internal/scene_light.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {
namespace {

constexpr Rect kWhole(0.f, 0.f, 1.f, 1.f);

// The passes of "Hidden/Copy".
constexpr int kCopyPass = 0;
constexpr int kFourTapPass = 1;

struct FrameDraw {
  RecordedDraw recorded;
  int layer = 0;
  bool shadows = false;
};

struct State {
  // Takes a spare slot before it grows the list: after three draws are forgotten, the next three
  // reuse their slots. The reference holds only until the next call, which may move the list.
  FrameDraw& AddFrameDraw(int layer, bool shadows) {
    if (frameDrawCount == frameDraws.size()) frameDraws.emplace_back();
    FrameDraw& draw = frameDraws[frameDrawCount++];
    draw.layer = layer;
    draw.shadows = shadows;
    return draw;
  }

  Ref<RenderTexture> screen;
  Ref<Material> copy;
  Ref<Mesh> quad;
  // The area and texture rectangle that `quad` was last filled with.
  std::pair<Rect, Rect> quadShape;
  /// Those beyond the count are spare, and kept for their memory.
  std::vector<FrameDraw> frameDraws;
  size_t frameDrawCount = 0;
  bool invertCulling = false;
  DeviceCapabilities device;
  std::optional<DeviceCapabilities> overridden;
};

// Never deleted, so its references are not released by static destruction at exit.
State& TheState() {
  static State& state = *new State;
  return state;
}

std::string GlText(GLenum name) { return Gl::IsAvailable() ? reinterpret_cast<const char*>(glGetString(name)) : ""; }

Material& CopyMaterial() {
  Ref<Material>& copy = TheState().copy;
  // Also made anew when the shader of the old one is gone.
  if (!copy || !copy->shader()) copy = New<Material>(Shader::Find("Hidden/Copy"));
  return *copy;
}

// There is one shared mesh, so a quad must be drawn before the next is asked for. Asking for the
// same shape again leaves the mesh untouched, and with it its version, so nothing has to go to the
// GPU again.
Mesh& Quad(const Rect& area, const Rect& uv) {
  // Close to the near plane, so that a pass that tests depth still draws.
  constexpr float kZ = 0.999f;
  State& state = TheState();
  if (state.quad && state.quadShape == std::pair(area, uv)) return *state.quad;
  if (!state.quad) state.quad = New<Mesh>();
  state.quadShape = {area, uv};
  state.quad->set_vertices(
      {{area.x, area.y, kZ}, {area.x, area.yMax(), kZ}, {area.xMax(), area.yMax(), kZ}, {area.xMax(), area.y, kZ}});
  state.quad->set_uv({uv.min(), {uv.x, uv.yMax()}, uv.max(), {uv.xMax(), uv.y}});
  state.quad->set_triangles({0, 1, 2, 0, 2, 3});
  return *state.quad;
}

ViewState UnitSquareView() {
  ViewState view;
  // Makes an area of (0, 0, 1, 1) fill the target, and (0.5, 0, 0.5, 1) its right half.
  view.uniforms.SetCamera(Matrix4x4::identity, Matrix4x4::Ortho(0.f, 1.f, 0.f, 1.f, -1.f, 1.f));
  return view;
}

void PaintQuad(Mesh& quad, Material& material, int pass, Texture* source, const ViewState& view) {
  const DrawCall draw{.mesh = &quad, .material = &material, .mainTexture = source};
  const Log::Hold hold;
  // The target is looked up here, so a caller that wants another one must make it active first.
  // The painter is a temporary and ends with this statement, while the log is still held.
  Painter(Graphics::ActiveTarget(), view).Draw(draw, Technique::Of(material), std::max(pass, Painter::kColorPasses));
}

}  // namespace

void DeviceCapabilities::SetSupport(RenderTextureFormat format, bool supported) {
  // One bit for each format: value 2 uses 1 << 2 = 4. The value must therefore stay below 32.
  const uint32_t bit = 1u << static_cast<int>(format);
  renderTextureFormats = supported ? renderTextureFormats | bit : renderTextureFormats & ~bit;
}

const DeviceCapabilities& Graphics::capabilities() {
  const State& state = TheState();
  // An override replaces the whole set of answers, not single ones. `deviceName` and
  // `deviceVersion` do not pass through here and still ask GL.
  return state.overridden ? *state.overridden : state.device;
}

void Graphics::OverrideCapabilities(const DeviceCapabilities& answers) { TheState().overridden = answers; }

void Graphics::ResetCapabilities() { TheState().overridden.reset(); }

void Graphics::ReadCapabilities() {
  DeviceCapabilities& device = TheState().device;
  // Back to the defaults first, so nothing from an earlier context remains when GL is not
  // available. An override stays in force.
  device = {};
  if (!Gl::IsAvailable()) return;
  device.deviceType = GraphicsDeviceType::OpenGLES3;
  // The minor version alone decides: ES 3.0 gives 35, ES 3.1 and 3.2 give 45.
  device.shaderLevel = Gl::Limit(GL_MINOR_VERSION) == 0 ? 35 : 45;
  const std::string_view platform = SDL_GetPlatform();
  device.isMobilePlatform = platform == "Android" || platform == "iOS";
  for (int format = 0; format <= static_cast<int>(RenderTextureFormat::ARGB2101010); ++format) {
    const auto named = static_cast<RenderTextureFormat>(format);
    device.SetSupport(named, RenderTexture::DeviceCanDraw(named));
  }
}

GraphicsDeviceType Graphics::deviceType() { return capabilities().deviceType; }

std::string Graphics::deviceName() { return GlText(GL_RENDERER); }

std::string Graphics::deviceVersion() { return GlText(GL_VERSION); }

int Graphics::shaderLevel() { return capabilities().shaderLevel; }

RenderTexture& Graphics::screen() {
  Ref<RenderTexture>& screen = TheState().screen;
  if (!screen) {
    screen = New<RenderTexture>(1, 1, 24);
    screen->set_name("Screen");
  }
  // Done at each call, so the target follows the window. A window of no width or height still gets
  // one pixel.
  screen->Resize(std::clamp(Screen::width(), 1, Texture::MaxSize), std::clamp(Screen::height(), 1, Texture::MaxSize));
  return *screen;
}

RenderTexture& Graphics::ActiveTarget() {
  const Ref<RenderTexture> active = RenderTexture::active();
  return active ? *active : screen();
}

void Graphics::SaveScreenshot(const std::string& path) {
  const int width = screen().width();
  const int height = screen().height();
  const std::vector<Color32> pixels = screen().ReadPixels({0, 0, width, height});
  std::vector<uint8_t> rows;
  rows.reserve(pixels.size() * 3);
  // PNG wants the top row first, and the pixels start at the bottom. With 3 by 2 pixels, y = 1
  // takes 3 to 5 and then y = 0 takes 0 to 2.
  for (int y = height - 1; y >= 0; --y) {
    for (const Color32& pixel : std::span(pixels).subspan(y * width, width))
      rows.insert(rows.end(), {pixel.r, pixel.g, pixel.b});
  }
  // The surface does not copy `rows`, which must outlive it. Rows are packed without padding,
  // hence the pitch of width * 3.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
      SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24),
      SDL_FreeSurface);
  if (!image || IMG_SavePNG(image.get(), path.c_str()) != 0) throw IoError("cannot write {}: {}", path, SDL_GetError());
}

bool Graphics::invertCulling() { return TheState().invertCulling; }

void Graphics::set_invertCulling(bool value) { TheState().invertCulling = value; }

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color) {
  Painter(ActiveTarget(), {}).Clear(clearDepth, clearColor ? std::optional(color) : std::nullopt);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass) {
  // Stays active after the blit. Without a material `pass` is ignored, as it would number the
  // passes of another shader.
  RenderTexture::set_active(destination);
  PaintQuad(Quad(kWhole, kWhole), material ? *material : CopyMaterial(), material ? pass : kCopyPass, source.get(),
            UnitSquareView());
}

void Graphics::BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                            const Ref<Material>& material, const std::vector<Vector2>& offsets) {
  ViewState view = UnitSquareView();
  // The offsets must fit the taps that the uniforms have room for, which is checked before any is
  // written or the active target changes.
  CheckRange(0, std::ssize(offsets), std::ssize(view.uniforms.blitTaps));
  for (size_t i = 0; i < offsets.size(); ++i) {
    // From pixels of the source to texture coordinates: an offset of 1 on a width of 256 becomes 1
    // / 256. The source must exist, as its size is read here.
    view.uniforms.blitTaps[i] = {offsets[i].x / source->width(), offsets[i].y / source->height(), 0.f, 0.f};
  }
  RenderTexture::set_active(destination);
  PaintQuad(Quad(kWhole, kWhole), material ? *material : CopyMaterial(),
            material ? Painter::kColorPasses : kFourTapPass, source.get(), view);
}

void Graphics::DrawQuad(Material& material, int pass, const Rect& area, const Rect& uv) {
  // Passes no source, so the material's own main texture is used.
  PaintQuad(Quad(area, uv), material, pass, nullptr, UnitSquareView());
}

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer, int subMesh,
                        const Ref<MaterialPropertyBlock>& properties, bool shadows) {
  TheState().AddFrameDraw(layer, shadows).recorded.Record(mesh, subMesh, material, matrix, properties);
}

void Graphics::DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                                 const Ref<MaterialPropertyBlock>& properties, bool shadows, int layer) {
  TheState().AddFrameDraw(layer, shadows).recorded.RecordInstanced(mesh, subMesh, material, matrices, properties);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  // The buffer starts on this target, and its target commands change only the player's, so the
  // active one is the same afterwards.
  RenderTexture& target = ActiveTarget();
  ViewState view;
  ReadSceneLight(view);
  buffer.Run(target, {0, 0, target.width(), target.height()}, view);
}

void Graphics::SubmitFrameDraws(RenderView& view) {
  // The list is left as it is, so several views can be served from it. The submitted calls own
  // nothing, so the records behind them must stay unchanged until the view has drawn.
  for (const FrameDraw& frameDraw : std::span(TheState().frameDraws).first(TheState().frameDrawCount)) {
    DrawCall draw = frameDraw.recorded.ToDrawCall();
    draw.layer = frameDraw.layer;
    draw.castShadows = draw.receiveShadows = frameDraw.shadows;
    // One out of sight may still throw its shadow into view.
    if (view.Shows(draw.layer) && (draw.castShadows || view.frustum().Intersects(draw.bounds))) view.Submit(draw);
  }
}

void Graphics::ForgetFrameDraws() {
  // Only the count returns to zero; the slots stay for `AddFrameDraw` to reuse.
  State& state = TheState();
  while (state.frameDrawCount > 0) state.frameDraws[--state.frameDrawCount].recorded.Forget();
}

}  // namespace Engine

/*
 * Records drawing steps as values in a list and plays them back in order. Each recording call
 * appends one command, and `Run` visits them with a player that holds the current target, viewport
 * and view. The player opens a painter at the first clear or draw and closes it when one of those
 * three changes, so that the next painter starts from the new state. Global shader values bypass
 * that state and outlast the run.
 */
#include "engine/render/pipeline/command_buffer.h"

#include <algorithm>
#include <variant>

#include "engine/platform/log.h"
#include "engine/render/internal/draw_list.h"
#include "engine/render/internal/recorded_draw.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {
namespace {

struct TargetCommand {
  Ref<RenderTexture> target;
};

struct ViewportCommand {
  PixelRect viewport;
};

struct CameraCommand {
  Matrix4x4 worldToCamera;
  Matrix4x4 projection;
};

struct ClearCommand {
  bool depth;
  // None leaves the colours as they are.
  std::optional<Color> color;
};

struct VectorCommand {
  int id;
  Vector4 value;
};

struct TextureCommand {
  int id;
  Ref<Texture> value;
};

struct RendererCommand {
  // Looked up again at each run, so the buffer does not keep the renderer alive.
  Weak<Renderer> renderer;
  Ref<Material> material;
  int subMesh;
  int pass;
};

struct MeshCommand {
  RecordedDraw draw;
  int pass;
};

}  // namespace

// A struct and not an alias, so that the header can declare it without knowing the command types.
struct CommandBuffer::Commands
    : std::vector<std::variant<TargetCommand, ViewportCommand, CameraCommand, ClearCommand, VectorCommand,
                               TextureCommand, RendererCommand, MeshCommand>> {};

/// The state of one run.
class CommandBuffer::Player {
 public:
  Player(RenderTexture& target, const PixelRect& viewport, const ViewState& view)
      : m_target(&target), m_viewport(viewport), m_view(view) {}

  void operator()(const TargetCommand& command) {
    m_painter.reset();
    // A reference that was set to nothing means the screen. One whose texture has been destroyed
    // still has an identity but yields null, and then clears and draws are skipped until another
    // target is set.
    m_target = command.target.identity() ? command.target.get() : &Graphics::screen();
    if (m_target) m_viewport = {0, 0, m_target->width(), m_target->height()};
  }

  void operator()(const ViewportCommand& command) {
    m_painter.reset();
    m_viewport = command.viewport;
  }

  void operator()(const CameraCommand& command) {
    m_painter.reset();
    m_view.uniforms.SetCamera(command.worldToCamera, command.projection);
    // The flag belonged to the view whose matrices are replaced here.
    m_view.invertCulling = false;
  }

  void operator()(const ClearCommand& command) {
    if (m_target) Canvas().Clear(command.depth, command.color);
  }

  void operator()(const VectorCommand& command) { Shader::SetGlobalVector(command.id, command.value); }

  void operator()(const TextureCommand& command) { Shader::SetGlobalTexture(command.id, command.value); }

  void operator()(const RendererCommand& command) {
    const Ref<Renderer> renderer = command.renderer.Lock();
    if (!renderer) return;
    const DrawList::Borrowed scratch = DrawList::Borrow();
    // Preparing the geometry takes a view, so one is made from the matrices now in force and a
    // borrowed list. The draw described below goes straight to the painter.
    RenderView view(nullptr, m_view.uniforms.view, m_view.uniforms.projection, *scratch);
    DrawCall draw{.material = command.material.get()};
    if (renderer->DescribeDraw(renderer->PrepareGeometry(view), command.subMesh, draw)) Draw(draw, command.pass);
  }

  void operator()(const MeshCommand& command) { Draw(command.draw.ToDrawCall(), command.pass); }

 private:
  // Opens the painter on demand. It dereferences the target, so callers test that for null first.
  Painter& Canvas() { return m_painter ? *m_painter : m_painter.emplace(*m_target, m_viewport, m_view); }

  void Draw(const DrawCall& draw, int pass) {
    if (!m_target || !draw.mesh || !draw.material) return;
    // Global values may have been set since the last draw without closing the painter, so it must
    // not rely on those it remembers.
    Canvas().ForgetValues();
    Canvas().Draw(draw, Technique::Of(*draw.material), std::max(pass, Painter::kColorPasses));
  }

  RenderTexture* m_target;  ///< null while the one that was set is destroyed
  PixelRect m_viewport;
  ViewState m_view;
  std::optional<Painter> m_painter;
};

CommandBuffer::CommandBuffer() : m_commands(std::make_unique<Commands>()) {}

CommandBuffer::~CommandBuffer() = default;

void CommandBuffer::Clear() { m_commands->clear(); }

void CommandBuffer::SetRenderTarget(const Ref<RenderTexture>& target) { m_commands->push_back(TargetCommand{target}); }

void CommandBuffer::SetViewport(const Rect& pixels) {
  // Clamped before rounding, so that a huge float cannot overflow the int. 10.6 becomes 11.
  const auto whole = [](float value) {
    return Math::RoundToInt(Math::Clamp(value, -Texture::MaxSize, Texture::MaxSize));
  };
  m_commands->push_back(ViewportCommand{{whole(pixels.x), whole(pixels.y), whole(pixels.width), whole(pixels.height)}});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& worldToCamera, const Matrix4x4& projection) {
  m_commands->push_back(CameraCommand{worldToCamera, projection});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
  m_commands->push_back(ClearCommand{clearDepth, clearColor ? std::optional(color) : std::nullopt});
}

void CommandBuffer::SetGlobalVector(std::string_view property, const Vector4& value) {
  // The name is resolved while recording, so a run works with the number alone.
  m_commands->push_back(VectorCommand{Shader::PropertyToID(property), value});
}

void CommandBuffer::SetGlobalTexture(std::string_view property, const Ref<Texture>& value) {
  m_commands->push_back(TextureCommand{Shader::PropertyToID(property), value});
}

void CommandBuffer::DrawRenderer(Renderer& renderer, Material& material, int subMesh, int pass) {
  // A negative sub-mesh becomes the first one.
  m_commands->push_back(RendererCommand{&renderer, &material, std::max(subMesh, 0), pass});
}

void CommandBuffer::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh, int pass,
                             const Ref<MaterialPropertyBlock>& properties) {
  MeshCommand command{.pass = pass};
  command.draw.Record(mesh, subMesh, material, matrix, properties);
  m_commands->push_back(std::move(command));
}

void CommandBuffer::DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, int pass,
                                      const std::vector<Matrix4x4>& matrices,
                                      const Ref<MaterialPropertyBlock>& properties) {
  MeshCommand command{.pass = pass};
  command.draw.RecordInstanced(mesh, subMesh, material, matrices, properties);
  m_commands->push_back(std::move(command));
}

// The player works on its own copy of the view, so the caller's stays unchanged and the buffer can
// run again. Nothing may record into this buffer during the loop, as a growing vector would
// invalidate the iteration.
void CommandBuffer::Run(RenderTexture& target, const PixelRect& viewport, const ViewState& view) const {
  // Declared before the player, so it ends only after the player and its painter are gone.
  const Log::Hold hold;
  Player player(target, viewport, view);
  for (const auto& command : *m_commands) std::visit(player, command);
}

}  // namespace Engine

/*
 * Runs a frame from start to end: it clears the screen, renders the cameras, lays the overlay and
 * the immediate pass over them, and then ages or drops what was kept for drawing. `AdoptContext`
 * comes before work on the GPU and `DropContext` after it.
 */
#include "engine/render/internal/render_pipeline.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/render/immediate/internal/immediate_pass.h"
#include "engine/render/internal/camera_render.h"
#include "engine/render/internal/draw_list.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/render/renderer/renderer.h"

namespace Engine {
namespace {

/// How far in front of the screen and behind it the overlay reaches.
constexpr float kOverlayDepth = 10000.f;

// False sorts before true, so cameras with a target texture go first and screen cameras can show
// what they drew. Within each group depth rises: a texture camera at depth 5 still precedes a
// screen camera at -1.
bool RendersBefore(const Ref<Camera>& a, const Ref<Camera>& b) {
  return std::pair(!a->targetTexture(), a->depth()) < std::pair(!b->targetTexture(), b->depth());
}

}  // namespace

void RenderPipeline::AdoptContext() {
  Gl::SetAvailable(true);
  Graphics::ReadCapabilities();
}

// The caches are emptied while the context still counts as available. Only then is it marked as
// gone, and the handles are forgotten last.
void RenderPipeline::DropContext() {
  Graphics::ForgetFrameDraws();
  CameraRender::DropKeptShadowMap();
  RenderTexture::FreeTemporaries();
  RenderStats::ForgetFrames();
  Gl::SetAvailable(false);
  Graphics::ReadCapabilities();
  GpuHandle::ForgetAll();
}

void RenderPipeline::RenderFrame() {
  GpuHandle::CollectGarbage();
  Painter(Graphics::screen(), {}).Clear(true, Color::black);
  RenderCameras();
  RenderOverlay();
  ImmediatePass::Instance().Paint();
  Renderer::RetireUnseen();
  Graphics::ForgetFrameDraws();
  RenderTexture::AgeTemporaries();
  CameraRender::AgeKeptShadowMap();
  RenderStats::FinishFrame();
  // With no window nothing else would hand the frame to the driver, and the work would pile up.
  if (Gl::IsAvailable()) glFlush();
}

void RenderPipeline::CopyToWindow() {
  RenderTexture& screen = Graphics::screen();
  if (!screen.BindForReading()) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test also clips blits, so a box left over from drawing would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  const int width = screen.width();
  const int height = screen.height();
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderPipeline::RenderCameras() {
  // A copy, since hooks switch cameras on and off.
  static auto& cameras = *new std::vector<Ref<Camera>>;
  for (const Ref<Camera>& camera : Camera::allCameras()) {
    // Inserting at the upper bound keeps cameras of equal rank in the order of `allCameras`.
    cameras.insert(std::ranges::upper_bound(cameras, camera, RendersBefore), camera);
  }
  for (const Ref<Camera>& camera : cameras) {
    // Hooks of an earlier camera may have switched this one off since the list was made.
    if (camera && camera->isActiveAndEnabled()) Guarded([&] { camera->Render(); });
  }
  // Lets go of the cameras but keeps the memory for the next frame.
  cameras.clear();
}

void RenderPipeline::RenderOverlay() {
  const Log::Hold hold;
  RenderTexture& screen = Graphics::screen();
  ViewState state;
  // One unit is one pixel, counted from the lower left corner. The flip of z makes +z lead away
  // from the viewer.
  state.uniforms.SetCamera(Matrix4x4::Scale({1.f, 1.f, -1.f}),
                           Matrix4x4::Ortho(0.f, screen.width(), 0.f, screen.height(), -kOverlayDepth, kOverlayDepth));
  const DrawList::Borrowed draws = DrawList::Borrow();
  RenderView view(nullptr, state.uniforms.view, state.uniforms.projection, *draws);
  DrawSource::AskAll(&DrawSource::SubmitOverlayDraws, view);
  if (draws->isEmpty()) return;
  draws->Sort();

  Painter painter(screen, state);
  // No colour is given, so the cameras' picture stays beneath the overlay.
  painter.Clear(true, std::nullopt);
  draws->PaintOpaque(painter);
  draws->PaintTransparent(painter);
}

}  // namespace Engine

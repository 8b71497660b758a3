#pragma once

#include "engine/render/camera/camera.h"
#include "engine/render/internal/draw_list.h"
#include "engine/render/internal/scene_light.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {

class CameraHook;

/// One render of one camera. All of its state is here, on the stack, so its hooks may render other cameras. Hooks run
/// only before the draws are collected and after they are painted.
class CameraRender {
 public:
  static void Run(Camera& camera, Replacement replacement);
  static Camera* CurrentCamera();
  /// Lets go of the shadow map kept for reuse, as when the graphics context goes.
  static void DropKeptShadowMap();
  /// At the end of each frame: a map that no frame has renewed since the last one is let go.
  static void AgeKeptShadowMap();

 private:
  CameraRender(Camera& camera, Replacement replacement);

  static void CallHooks(const Ref<Camera>& camera, void (CameraHook::*hook)());
  /// Passes each renderer that the camera or the sun sees to `keep`, with its bounds and who sees it, until `keep`
  /// returns false; then false.
  template <class Keep>
  bool Cull(Keep keep);
  /// Culls, and submits each survivor's draws at once, which is the whole of the work when every survivor showed
  /// already and has no hooks to tell. Otherwise it submits nothing and returns false: the survivors are to be told
  /// first, and then collected.
  bool CullAndSubmit();
  /// Culls into the list of survivors.
  void CullSurvivors();
  bool IsWithinLayerDistance(const Bounds& bounds, int layer) const;
  /// Asks memory for the survivor at `index`, if any: walks of many renderers wait mostly for them.
  void FetchSurvivor(size_t index) const;
  void TellSurvivors();
  void Collect();
  void Paint();
  /// The camera's clear, its draws, its sky and its command buffers, on its target.
  void PaintDraws(const ViewState& state);
  Ref<RenderTexture> PaintShadowMap(ViewState& state);
  static void KeepShadowMap(const Ref<RenderTexture>& map, const ViewState& state);
  void PaintSky(Material& sky, const ViewState& state);
  Ref<Material> FindSky() const;
  /// The painter for the camera's target. It is dropped whenever something else has to draw.
  Painter& Canvas(const ViewState& state);
  void RunCommandBuffers(CameraEvent when, const ViewState& state);
  void ApplyImageEffects();
  Ref<RenderTexture> TargetOrNone() const { return m_drawsToScreen ? nullptr : m_target; }

  Ref<Camera> m_camera;
  bool m_drawsToScreen;
  Ref<RenderTexture> m_target;
  PixelRect m_viewport;
  DrawList::Borrowed m_draws = DrawList::Borrow();
  RenderView m_view;
  std::optional<SunShadow> m_shadow;
  bool m_reusesShadowMap = false;
  std::optional<Painter> m_painter;
};

}  // namespace Engine

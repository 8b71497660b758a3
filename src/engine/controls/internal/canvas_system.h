#pragma once

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {

/// The controls' share of a frame.
class CanvasSystem final : public DrawSource {
 public:
  static CanvasSystem& Instance();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  /// Those that are on, nested ones too.
  const std::vector<Ref<Canvas>>& canvases() const { return m_canvases; }

  void QueueRebuild(Graphic& graphic) { m_dirty.emplace_back(&graphic); }
  void QueueFade(Graphic& graphic) { m_fading.emplace_back(&graphic); }
  void CountMeshRebuild() { ++m_meshRebuilds; }
  int64_t meshRebuilds() const { return m_meshRebuilds; }

  /// Delivers this frame's input.
  void BeginFrame();
  /// Just before the cameras.
  void Rebuild();
  void Shutdown();

  void SubmitDraws(RenderView& view) override;
  void SubmitOverlayDraws(RenderView& view) override { SubmitDraws(view); }

 private:
  void FitCanvases();
  void RebuildDirty();
  /// False when no font has repacked its glyphs.
  bool AnnounceRepackedFonts();

  std::vector<Ref<Canvas>> m_canvases;
  std::vector<Ref<Graphic>> m_dirty;
  std::vector<Ref<Graphic>> m_rebuilding;
  std::vector<Ref<Graphic>> m_fading;
  int64_t m_meshRebuilds = 0;
};

}  // namespace Engine

/*
 * Keeps the list of canvases and takes them through a frame. BeginFrame fits them and passes on
 * input; Rebuild fits them again, steps fades and rebuilds queued graphics; SubmitDraws then hands
 * root canvases to their batchers. Graphics wait in m_dirty until RebuildDirty takes them as one
 * lot, and Rebuild repeats that while fonts keep repacking, up to a limit.
 */
#include "engine/controls/internal/canvas_system.h"

#include <algorithm>
#include "engine/controls/events/event_system.h"
#include "engine/controls/internal/canvas_batcher.h"
#include "engine/controls/internal/hit_test.h"
#include "engine/controls/text/label.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

/// Enough for a glyph atlas to grow to its limit within one frame.
constexpr int kMaxRebuildPasses = 5;

/// The sibling indices on the way down to a node. The persistent scene counts as the last one.
void FindPath(const Node& node, std::vector<int>& path) {
  if (const Ref<Node> parent = node.parent()) {
    FindPath(*parent, path);
  } else {
    // Reached first, at the root, so it also clears what the reused vector held. The second child
    // of a scene's third root gets {0, 2, 1}.
    path.assign(1, node.scene() == &Scenes::persistent());
  }
  path.push_back(node.siblingIndex());
}

bool ComesEarlier(const Ref<Canvas>& a, const Ref<Canvas>& b) {
  static auto &first = *new std::vector<int>, &second = *new std::vector<int>;
  FindPath(a->node(), first);
  FindPath(b->node(), second);
  // Compares index by index; a parent's path is a prefix of its child's, so the parent comes
  // earlier.
  return first < second;
}

}  // namespace

CanvasSystem& CanvasSystem::Instance() {
  static auto& system = *new CanvasSystem;
  return system;
}

void CanvasSystem::Add(Canvas& canvas) {
  if (m_canvases.empty()) DrawSource::Add(*this);
  m_canvases.emplace_back(&canvas);
  HitTargets::MarkAllStale();
}

void CanvasSystem::Remove(Canvas& canvas) {
  std::erase(m_canvases, &canvas);
  HitTargets::MarkAllStale();
  if (m_canvases.empty()) DrawSource::Remove(*this);
}

void CanvasSystem::BeginFrame() {
  FitCanvases();
  Input::SetMouseOverUi(false);
  if (const Ref<EventSystem> events = EventSystem::current()) Guarded([&] { events->Process(); });
}

void CanvasSystem::Rebuild() {
  FitCanvases();
  // Steps come before the rebuild, so what they queue is still rebuilt in this call. Unscaled time
  // keeps fades independent of the time scale.
  std::erase_if(m_fading,
                [](const Ref<Graphic>& graphic) { return !graphic || !graphic->StepFade(Time::unscaledDeltaTime()); });
  RebuildDirty();
  // Counts from 1 because the call above was the first pass. After the fifth, fonts are not asked
  // again until the next Rebuild.
  for (int pass = 1; pass < kMaxRebuildPasses && AnnounceRepackedFonts(); ++pass) RebuildDirty();
}

void CanvasSystem::Shutdown() {
  m_dirty.clear();
  m_fading.clear();
}

void CanvasSystem::SubmitDraws(RenderView& view) {
  for (const Ref<Canvas>& canvas : m_canvases) {
    // Pointers are compared, so a canvas without a camera matches only a view without one.
    if (!canvas->isRootCanvas() || canvas->m_worldCamera.get() != view.camera()) continue;
    if (!canvas->m_batcher) canvas->m_batcher = std::make_unique<CanvasBatcher>();
    canvas->m_batcher->Submit(*canvas, view);
  }
}

void CanvasSystem::FitCanvases() {
  // Root canvases of one sorting order are drawn, and hit, in the order of this list.
  const auto roots =
      std::ranges::count_if(m_canvases, [](const Ref<Canvas>& canvas) { return canvas->isRootCanvas(); });
  if (roots > 1 && !std::ranges::is_sorted(m_canvases, ComesEarlier))
    std::ranges::stable_sort(m_canvases, ComesEarlier);
  // Goes by index and copies the Ref, so a change to the list during the call invalidates neither.
  for (size_t i = 0; i < m_canvases.size(); ++i) {
    Guarded([canvas = m_canvases[i]] { canvas->FitToScreen(); });
  }
}

void CanvasSystem::RebuildDirty() {
  // What is marked from here on waits for the next pass.
  m_rebuilding.swap(m_dirty);
  for (const Ref<Graphic>& graphic : m_rebuilding) {
    if (graphic) Guarded([&] { graphic->Rebuild(); });
  }
  m_rebuilding.clear();
}

bool CanvasSystem::AnnounceRepackedFonts() {
  const std::vector<Ref<Font>> fonts = Font::TakeRepacked();
  for (const Ref<Font>& font : fonts) {
    for (const Ref<Canvas>& canvas : std::vector(m_canvases)) {
      // Nested canvases are passed over, since the search from their root already reaches their
      // labels.
      if (!canvas || !canvas->isRootCanvas()) continue;
      for (const Ref<Label>& label : canvas->node().GetComponentsInChildren<Label>()) {
        if (label && label->font() == font) Guarded([&] { label->SetVerticesDirty(); });
      }
    }
    Guarded([&] { Font::textureRebuilt().Invoke(font); });
  }
  return !fonts.empty();
}

}  // namespace Engine

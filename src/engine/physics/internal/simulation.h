#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

/// What the frame loop asks of physics. Only colliders whose node has a listener look for overlaps, and the events are
/// delivered once all have looked, in the order in which the colliders were made.
class Simulation {
 public:
  static Simulation& Instance();

  /// After each fixed step.
  void ReportTriggers();
  void EndFrame();
  void Shutdown();

 private:
  struct Overlap {
    std::pair<int64_t, int64_t> ids;
    Ref<Collider> heard;
    Ref<Collider> other;
  };

  void FindOverlaps();

  // Both sorted by their ids.
  std::vector<Overlap> m_overlaps;
  std::vector<Overlap> m_previous;
};

}  // namespace Engine

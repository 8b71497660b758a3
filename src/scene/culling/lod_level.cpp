/*
 * Shows one of three node groups by switching all three whenever the level changes.
 */
#include "scene/culling/lod_level.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace {

void ShowAll(const std::vector<Ref<Engine::Node>>& group, bool show) {
  for (auto node = group.rbegin(); node != group.rend(); ++node) {
    if (*node) (*node)->SetActive(show);
  }
}

}  // namespace

void LODLevel::SetLevel(int wanted) {
  // Clamping comes before the comparison, so a request for 7 equals a stored 3 and returns early.
  wanted = std::clamp(wanted, 1, 3);
  if (wanted == level) return;
  ShowAll(LODBase, wanted < 2);
  ShowAll(LODMiddle, wanted == 2);
  ShowAll(LODHigh, wanted > 2);
  level = wanted;
}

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

void LODLevel::SetLevel(int level) {
  level = std::clamp(level, 1, 3);
  if (level == m_level) return;
  ShowAll(LODBase, level < 2);
  ShowAll(LODMiddle, level == 2);
  ShowAll(LODHigh, level > 2);
  m_level = level;
}

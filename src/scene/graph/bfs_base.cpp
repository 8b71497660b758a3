/*
 * Searches breadth first through hooks: FindInit gives a start that is its own parent, FindLoop
 * yields neighbours, and Finded sets the parent that doubles as the visited mark.
 */
#include "scene/graph/bfs_base.h"

#include <deque>

namespace Algorithm {

Ref<IBFSNode> BFSBase::Find() {
  const Ref<IBFSNode> start = FindInit();
  if (!start) return nullptr;
  for (std::deque waiting{start}; !waiting.empty(); waiting.pop_front()) {
    const Ref<IBFSNode> node = waiting.front();
    if (FindEnd(*node)) return node;
    for (int index = 0; index >= 0;) {
      const Ref<IBFSNode> next = FindLoop(*node, index);
      if (!next || next->isVisit() || !IsAviliable(*next)) continue;
      // Marks the node before it is queued, so no second neighbour can queue it again.
      Finded(*node, *next);
      waiting.push_back(next);
    }
  }
  return nullptr;
}

void BFSBase::Finded(IBFSNode& node, IBFSNode& found) { found.SetParent(&node); }

bool BFSBase::IsAviliable(IBFSNode&) { return true; }

void BFSBase::ClearData() {}

std::vector<Ref<IBFSNode>> BFSBase::WayBack(Ref<IBFSNode> goal, size_t nodeCount) {
  std::vector<Ref<IBFSNode>> way;
  // The start ends the walk, being its own parent.
  for (; goal && goal->parent() != goal && way.size() < nodeCount; goal = goal->parent()) way.push_back(goal);
  return way;
}

}  // namespace Algorithm

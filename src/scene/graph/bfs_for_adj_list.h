#pragma once

#include "scene/graph/bfs_base.h"

namespace Algorithm {

class BfsAdjNode final : public IBFSNode {
 public:
  BfsAdjNode(int id, int id2, int index) : id(id), id2(id2), index(index) {}

  const int id;
  /// Its tag.
  const int id2;
  /// In the order in which the vertices were made.
  const int index;
};

/// The route of fewest steps over a small directed graph whose vertices carry a tag, for scripts.
class BFSForAdjList final : public BFSBase {
 public:
  /// Makes the vertex, with the tag `vertex2`, unless it exists.
  Ref<BfsAdjNode> SetVertex(int vertex, int vertex2);
  /// Makes the vertices as needed. False when the edge exists.
  bool SetEdge(int from, int from2, int to, int to2);
  Ref<BfsAdjNode> GetNodeFromVertex(int vertex) const;
  void ClearData() override;
  void ClearMemory();

  /// The ids from `to` back to `from`, both included; empty without a route. Unless `matchID` is 0, only vertices with
  /// that tag, 0 or 4 are entered. The next call reuses the list.
  Ref<List<int>> Calc(int from, int to, int matchID);

  Ref<IBFSNode> FindInit() override;
  bool FindEnd(IBFSNode& node) override;
  Ref<IBFSNode> FindLoop(IBFSNode& node, int& index) override;
  bool IsAviliable(IBFSNode& node) override;

 private:
  std::vector<Ref<BfsAdjNode>> m_vertex2Index;
  std::vector<std::vector<Ref<BfsAdjNode>>> m_adjList;
  const Ref<List<int>> m_ltPath = New<List<int>>();
  int m_iMatchID = 0;
  int m_iSourceID = 0;
  int m_iDestID = 0;
};

}  // namespace Algorithm

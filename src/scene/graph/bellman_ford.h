#pragma once

#include "base/list.h"

/// The cheapest route over a small graph of numbered vertices, for scripts.
class BellManFord final : public Object {
 public:
  void SetData(int iSourceID, int iDestID);
  void AddEdges(int iFromID, int iToID, int cost);
  void ClearEdges();
  /// The route that follows the edges from the destination to the source, without the source. It is empty when there
  /// is none that costs less than a million, or when it runs into a negative cycle. The next call reuses the list.
  Ref<List<int>> Calc();

 private:
  /// Between positions in `m_vertex`.
  struct Edge {
    size_t from;
    size_t to;
    int cost;
  };

  /// The count of vertices for an unknown id.
  size_t PositionOf(int id) const;
  size_t AddVertex(int id);
  /// For each vertex, the next on its way to `source`; itself when there is none.
  std::vector<size_t> NextStepsToward(size_t source) const;

  std::vector<Edge> m_edges;
  std::vector<int> m_vertex;
  const Ref<List<int>> m_paths = New<List<int>>();
  int m_iSourceID = 0;
  int m_iDestID = 0;
};

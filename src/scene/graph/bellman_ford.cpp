/*
 * Finds the cheapest route with the Bellman-Ford method, which allows negative costs. Ids become
 * positions in m_vertex, costs are worked out backwards from the source, and Calc then walks from
 * the destination along the stored next steps.
 */
#include "scene/graph/bellman_ford.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int64_t kUnreachable = 1000000;

}  // namespace

void BellManFord::SetData(int iSourceID, int iDestID) {
  m_iSourceID = iSourceID;
  m_iDestID = iDestID;
}

void BellManFord::AddEdges(int iFromID, int iToID, int cost) {
  // One direction only; a two-way link takes two calls.
  m_edges.push_back({AddVertex(iFromID), AddVertex(iToID), cost});
}

void BellManFord::ClearEdges() {
  m_edges.clear();
  m_vertex.clear();
}

size_t BellManFord::PositionOf(int id) const { return std::ranges::find(m_vertex, id) - m_vertex.begin(); }

size_t BellManFord::AddVertex(int id) {
  const size_t position = PositionOf(id);
  if (position == m_vertex.size()) m_vertex.push_back(id);
  return position;
}

std::vector<size_t> BellManFord::NextStepsToward(size_t source) const {
  std::vector<size_t> next(m_vertex.size());
  std::iota(next.begin(), next.end(), 0);
  std::vector<int64_t> distance(m_vertex.size(), kUnreachable);
  distance.at(source) = 0;
  // A route without a cycle has at most one edge fewer than there are vertices. With 1 to 2
  // costing 3, 2 to 3 costing 4 and source 3, the first pass gives vertex 2 a cost of 4, the
  // second gives vertex 1 a cost of 7.
  for (size_t pass = 1; pass < m_vertex.size(); ++pass) {
    for (const auto& [from, to, cost] : m_edges) {
      // Without the first test, a negative cost would make an unreachable vertex look reached.
      if (distance[to] == kUnreachable || distance[to] + cost >= distance[from]) continue;
      distance[from] = distance[to] + cost;
      next[from] = to;
    }
  }
  return next;
}

Ref<List<int>> BellManFord::Calc() {
  m_paths->Clear();
  const size_t source = PositionOf(m_iSourceID), destination = PositionOf(m_iDestID);
  if (source == m_vertex.size() || destination == m_vertex.size()) return m_paths;

  const std::vector<size_t> next = NextStepsToward(source);
  for (size_t at = destination; next[at] != at; at = next[at]) {
    if (m_paths->Count() == std::ssize(m_vertex)) {  // going round a negative cycle
      m_paths->Clear();
      break;
    }
    m_paths->Add(m_vertex[at]);
  }
  return m_paths;
}

/*
 * Finds routes over vertices looked up by id, with edges held as successor lists. SetVertex and
 * SetEdge build the graph; Calc then stores the query in members, which FindInit, FindEnd and
 * IsAviliable read while the inherited Find runs. Parents left in the nodes give the route.
 */
#include "scene/graph/bfs_for_adj_list.h"

#include <algorithm>

namespace Algorithm {
namespace {

constexpr int kAnyTag = 0;
constexpr int kCommonTag = 4;

BfsAdjNode& VertexOf(IBFSNode& node) { return dynamic_cast<BfsAdjNode&>(node); }

}  // namespace

Ref<BfsAdjNode> BFSForAdjList::SetVertex(int vertex, int vertex2) {
  // An existing vertex keeps its first tag; vertex2 is then ignored.
  if (const auto existing = GetNodeFromVertex(vertex)) return existing;
  m_adjList.emplace_back();
  // The index is the size before this insertion, so it matches the vertex's place in both vectors.
  return m_vertex2Index.emplace_back(New<BfsAdjNode>(vertex, vertex2, static_cast<int>(m_vertex2Index.size())));
}

bool BFSForAdjList::SetEdge(int from, int from2, int to, int to2) {
  const Ref<BfsAdjNode> tail = SetVertex(from, from2), head = SetVertex(to, to2);
  // Taken after both SetVertex calls, as either may grow m_adjList and invalidate the reference.
  auto& successors = m_adjList.at(tail->index);
  if (std::ranges::count(successors, head) > 0) return false;
  successors.push_back(head);
  return true;
}

Ref<BfsAdjNode> BFSForAdjList::GetNodeFromVertex(int vertex) const {
  const auto found = std::ranges::find_if(m_vertex2Index, [&](const auto& node) { return node->id == vertex; });
  return found == m_vertex2Index.end() ? nullptr : *found;
}

void BFSForAdjList::ClearData() {
  m_vertex2Index.clear();
  m_adjList.clear();
}

void BFSForAdjList::ClearMemory() {
  m_vertex2Index.shrink_to_fit();
  m_adjList.shrink_to_fit();
  m_ltPath->items().shrink_to_fit();
}

Ref<List<int>> BFSForAdjList::Calc(int from, int to, int matchID) {
  m_iSourceID = from;
  m_iDestID = to;
  m_iMatchID = matchID;
  m_ltPath->Clear();
  if (const auto goal = Find()) {
    for (const auto& node : WayBack(goal, m_vertex2Index.size())) m_ltPath->Add(VertexOf(*node).id);
    // WayBack leaves out the start, so it is added here; with from equal to to, the list holds
    // just that id.
    m_ltPath->Add(from);
  }
  return m_ltPath;
}

Ref<IBFSNode> BFSForAdjList::FindInit() {
  const Ref<BfsAdjNode> source = GetNodeFromVertex(m_iSourceID);
  if (!source || !GetNodeFromVertex(m_iDestID)) return nullptr;
  // Parents left by the previous search would count as visited and block this one.
  for (const auto& node : m_vertex2Index) node->SetParent(nullptr);
  source->SetParent(source);
  return source;
}

bool BFSForAdjList::FindEnd(IBFSNode& node) { return VertexOf(node).id == m_iDestID; }

Ref<IBFSNode> BFSForAdjList::FindLoop(IBFSNode& node, int& index) {
  const auto& successors = m_adjList.at(VertexOf(node).index);
  // With two successors, index 0 and 1 return them, and the call with 2 sets -1, which ends the
  // loop in Find.
  if (index >= 0 && index < std::ssize(successors)) return successors[index++];
  index = -1;
  return nullptr;
}

bool BFSForAdjList::IsAviliable(IBFSNode& node) {
  const int tag = VertexOf(node).id2;
  return m_iMatchID == kAnyTag || tag == kAnyTag || tag == kCommonTag || tag == m_iMatchID;
}

}  // namespace Algorithm

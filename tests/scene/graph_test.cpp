/*
 * Runs three route searches on tiny graphs and compares the lists they return. When there is no
 * route the result is an empty list, and the searches differ in whether the source is part of the
 * route.
 */
#include <gtest/gtest.h>

#include <climits>

#include "scene/graph/bellman_ford.h"
#include "scene/graph/bfs_for_adj_list.h"
#include "scene/graph/bfs_for_map.h"

namespace {

using Ids = std::vector<int>;

Ids Cheapest(const std::vector<std::array<int, 3>>& edges, int source, int destination) {
  const auto graph = New<BellManFord>();
  for (const auto& [from, to, cost] : edges) graph->AddEdges(from, to, cost);
  graph->SetData(source, destination);
  return graph->Calc()->items();
}

TEST(Graphs, TheCheapestRouteRunsFromTheDestination) {
  const std::vector<std::array<int, 3>> triangle = {{1, 2, 5}, {2, 3, 5}, {1, 3, 20}};
  // From 1 by way of 2 costs 5 + 5 = 10 against 20 directly. Edges are followed from the
  // destination, and the source 3 is left out.
  EXPECT_EQ(Cheapest(triangle, 3, 1), (Ids{1, 2}));
  EXPECT_EQ(Cheapest(triangle, 1, 3), Ids());
  EXPECT_EQ(Cheapest(triangle, 3, 77), Ids());
  EXPECT_EQ(Cheapest({{1, 2, -5}, {2, 1, -5}, {2, 3, 1}}, 3, 1), Ids()) << "a negative cycle";
  EXPECT_EQ(Cheapest({{1, 2, -5}, {3, 4, 1}}, 4, 1), Ids()) << "a cheap edge that leads nowhere";
  // INT_MAX + 5 must not wrap round to a negative, seemingly cheap cost.
  EXPECT_EQ(Cheapest({{1, 2, INT_MAX}, {2, 3, 5}}, 3, 1), Ids()) << "a sum beyond 32 bits";
}

TEST(Graphs, TagsDecideWhichVerticesAreEntered) {
  const auto graph = New<Algorithm::BFSForAdjList>();
  EXPECT_TRUE(graph->SetEdge(1, 9, 2, 7));
  EXPECT_FALSE(graph->SetEdge(1, 9, 2, 7));
  // The 0 given for vertex 2 does not replace its tag 7, as the searches with 5 and 7 show.
  graph->SetEdge(2, 0, 3, 4);
  EXPECT_EQ(graph->Calc(1, 3, 5)->items(), Ids());
  EXPECT_EQ(graph->Calc(1, 3, 7)->items(), (Ids{3, 2, 1}));
  EXPECT_EQ(graph->Calc(1, 3, 0)->items(), (Ids{3, 2, 1}));
  EXPECT_EQ(graph->Calc(3, 1, 0)->items(), Ids());
  EXPECT_EQ(graph->Calc(2, 2, 5)->items(), Ids{2});
}

TEST(Graphs, MapRoutesCutCornersAndLeaveTheSourceOut) {
  const auto map = New<Algorithm::BFSForMap>();
  // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits.
  EXPECT_THROW(map->SetWidthAndHeight(65536, 65536), OutOfRange);
  map->SetWidthAndHeight(4, 3);
  EXPECT_FALSE(map->SetOpenGird(4, 0));
  map->SetOpenGird(1, 1);
  EXPECT_TRUE(map->Calc(0, 0, 2, 2)->empty());
  map->SetOpenGird(2, 2);
  Ids route;
  for (const auto& cell : *map->Calc(0, 0, 2, 2)) route.insert(route.end(), {cell->x, cell->y});
  EXPECT_EQ(route, (Ids{2, 2, 1, 1}));
  EXPECT_TRUE(map->Calc(1, 1, 1, 1)->empty());
}

}  // namespace

#pragma once

#include "base/math/random.h"
#include "engine/scene/component.h"

/// Lays copies of a cloud template over a square around its node, where a noise field is low enough. The same settings
/// give the same clouds on every run: the layout draws from a generator of its own, seeded the same each time, and
/// leaves the game's random numbers alone.
class GenerateClouds final : public Engine::Component {
 public:
  /// Places the clouds, reusing the children "Cloud_0", "Cloud_1" and so on that an earlier layout left.
  void Generate();
  /// Whether the noise at that cell of a grid `oneSideAmout` cells wide is below `coverageRate`.
  bool IsCanPlaceCloud(int x, int y, int oneSideAmout) const;

  STORED Ref<Engine::Node> cloudPrefab;
  /// The clouds cover 8 x `totalRange` units a side.
  STORED int totalRange = 30;
  STORED float height = 10.f;
  /// Grid cells per unit of `totalRange`.
  STORED int density = 5;
  STORED float thickness = 2.f;
  STORED float cloudScale = 17.f;
  /// How far apart the noise is sampled over the grid.
  STORED float shapeScale = 15.f;
  STORED float coverageRate = 0.16f;

 private:
  void OnEnable() override { Generate(); }
  Ref<Engine::Node> CloudAt(int index);
  void PlaceCloud(Engine::Node& cloud, Engine::RandomState& random, int b, int i, int n) const;
};

/*
 * Walks a square grid, asks a noise field which cells get a cloud, and places a child node for
 * each chosen cell. Children are looked up by running number, so a later run moves the existing
 * ones before it clones more. One seeded generator serves the whole run, so the order of cells and
 * draws is part of the layout.
 */
#include "scene/decoration/generate_clouds.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "engine/scene/node.h"

namespace {

constexpr int kSeed = 42;

}  // namespace

bool GenerateClouds::IsCanPlaceCloud(int x, int y, int oneSideAmout) const {
  // With the default settings the grid is 150 cells wide, and cell 75 samples the noise at 75 /
  // 150 * 15 = 7.5.
  const float u = static_cast<float>(x) / static_cast<float>(oneSideAmout) * shapeScale;
  const float v = static_cast<float>(y) / static_cast<float>(oneSideAmout) * shapeScale;
  return Engine::Math::PerlinNoise(u, v) < coverageRate;
}

void GenerateClouds::Generate() {
  Engine::RandomState random(kSeed);
  const int n = totalRange * density;
  if (n <= 0) return;
  int placed = 0;
  for (int b = 0; b < n; ++b) {
    for (int i = 0; i < n; ++i) {
      if (!IsCanPlaceCloud(b, i, n)) continue;
      const Ref<Engine::Node> cloud = CloudAt(placed++);
      if (cloud) PlaceCloud(*cloud, random, b, i, n);
    }
  }
}

Ref<Engine::Node> GenerateClouds::CloudAt(int index) {
  const std::string name = "Cloud_" + std::to_string(index);
  if (Ref<Engine::Node> found = node().FindChild(name)) return found;
  if (!cloudPrefab) return nullptr;
  const Ref<Engine::Node> cloud = cloudPrefab->Clone(&node());
  cloud->set_name(name);
  return cloud;
}

void GenerateClouds::PlaceCloud(Engine::Node& cloud, Engine::RandomState& random, int b, int i, int n) const {
  // Both ends are included in every range.
  const auto draw = [&](int bound) { return static_cast<float>(random.Range(-bound, bound + 1)); };
  const float c = draw(255), d = draw(127), e = draw(127), f = draw(127);
  const float yaw = static_cast<float>(random.Range(0, 180));
  const float range = static_cast<float>(totalRange);
  // Centres the grid on the node: with a range of 30 and 150 cells, cell 0 lies at -120 and cell
  // 149 at 118.4.
  const float across = static_cast<float>(b) / static_cast<float>(n) * 8.f * range - 4.f * range;
  const float along = static_cast<float>(i) / static_cast<float>(n) * 8.f * range - 4.f * range;
  const float scale = cloudScale * (1.f + f / 512.f);
  cloud.set_localPosition({across, height + thickness * c / 512.f, along});
  cloud.set_localScale(
      {(1.f + d / 512.f) * scale, (1.f + std::min(d, e) / 512.f) * scale * 0.8f, (1.f + e / 512.f) * scale});
  cloud.set_localRotation(Quaternion::Euler(0.f, yaw, 0.f));
}

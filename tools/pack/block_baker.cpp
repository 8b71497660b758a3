#include "pack/block_baker.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "logic/utility/layers.h"

namespace Pack {

namespace {

using Engine::Collider;
using Engine::Math;
using Engine::Physics;
using Engine::RaycastHit;

/// The client looks for the ground between this height and its negative.
constexpr float kSky = 1000.f;
constexpr double kMaxSide = 8192;
/// Just under half a cell, so that a wall that ends on a cell's edge leaves its neighbour free.
constexpr float kProbeRadius = 0.49f;

int FloorMask() { return GlobalData::Instance().m_iCollisionGround; }

std::optional<Engine::Bounds> FloorBounds(const Engine::Node& scene) {
  std::optional<Engine::Bounds> all;
  for (const Ref<Collider>& collider : scene.GetComponentsInChildren<Collider>()) {
    if (!collider->isActiveAndEnabled() || !Engine::Layers::Contains(FloorMask(), collider->node().layer())) continue;
    if (!all) all = collider->bounds();
    all->Encapsulate(collider->bounds());
  }
  return all;
}

class Baker {
 public:
  Baker(const Engine::Bounds& floor, const BlockSettings& settings) : m_settings(settings) {
    // Cells lie on multiples of their size, so that they stay where they are when the floor grows.
    const float size = m_file.cellSize = settings.cellSize;
    const auto snap = [&](float at) { return std::floor(at / size + 0.01f) * size; };
    m_file.base = {snap(floor.min().x), floor.min().y, snap(floor.min().z)};
    const Vector3 cells = (floor.max() - m_file.base) / size;
    if (!(cells.x <= kMaxSide && cells.z <= kMaxSide)) throw FormatError("its floor needs a larger \"cellSize\"");
    m_file.width = Math::CeilToInt(cells.x - 0.01f);
    m_file.height = Math::CeilToInt(cells.z - 0.01f);
    m_file.blocked.resize(m_file.width * m_file.height);
    m_ground.resize(m_file.blocked.size());
    for (const auto& [id, node] : settings.dynamicBlocks) m_file.dynamicBlocks.push_back({id});
  }

  BlockFile Bake() && {
    ForEachCell([&](Cell cell) { Survey(cell); });
    ForEachCell([&](Cell cell) { m_file.blocked[IndexOf(cell)] |= IsLedge(cell); });
    return std::move(m_file);
  }

 private:
  template <class Visit>
  void ForEachCell(Visit visit) const {
    for (int y = 0; y < m_file.height; ++y) {
      for (int x = 0; x < m_file.width; ++x) visit(Cell{x, y});
    }
  }

  int IndexOf(Cell cell) const { return cell.x + cell.y * m_file.width; }

  Engine::Ray VerticalRay(Cell cell, const Vector3& direction) const {
    const Vector2 at = (cell.point() + Vector2(0.5f, 0.5f)) * m_file.cellSize;
    return {{m_file.base.x + at.x, -direction.y * kSky, m_file.base.z + at.y}, direction};
  }

  /// Each collider off the floor layer that stands in the cell's column, or within `radius` of its middle, as it is
  /// met from one end.
  std::vector<RaycastHit> Sweep(Cell cell, const Vector3& direction, float radius = 0.f) const {
    radius = std::max(radius, kProbeRadius * m_file.cellSize);
    return Physics::SphereCastAll(VerticalRay(cell, direction), radius, 2 * kSky, ~FloorMask());
  }

  void Survey(Cell cell) {
    const int index = IndexOf(cell);
    RaycastHit floor;
    const bool hasFloor = Physics::Raycast(VerticalRay(cell, Vector3::down), floor, 2 * kSky, FloorMask());
    m_file.blocked[index] = !hasFloor || Vector3::Angle(floor.normal, Vector3::up) > m_settings.maxSlope;
    if (!hasFloor) return;

    m_ground[index] = floor.point.y;
    float top = floor.point.y;
    for (const RaycastHit& hit : Sweep(cell, Vector3::down)) {
      if (hit.collider->isTrigger || hit.point.y <= floor.point.y + m_settings.stepHeight) continue;
      top = std::max(top, hit.point.y);
      if (!HangsAbove(cell, hit.collider, floor.point.y + m_settings.clearance)) Block(cell, hit.collider->node());
    }
    if (m_settings.overhangReach > kProbeRadius * m_file.cellSize) BlockUnderOverhangs(cell, floor.point.y);
    const int height = std::min(Math::CeilToInt(top - 0.01f), BlockFile::Height::kUnlimited - 1);
    if (height > 0) m_file.heights.push_back({index, static_cast<int16_t>(height)});
  }

  /// What is met first from below within the reach, higher than a step and lower than the clearance, hangs where a
  /// walker's head would be. What stands on the ground is met lower, and a collider is met once, at its lowest.
  void BlockUnderOverhangs(Cell cell, float ground) {
    for (const RaycastHit& hit : Sweep(cell, Vector3::up, m_settings.overhangReach)) {
      if (hit.collider->isTrigger || hit.point.y <= ground + m_settings.stepHeight) continue;
      if (hit.point.y < ground + m_settings.clearance) Block(cell, hit.collider->node());
    }
  }

  /// A mesh without an underside reaches down to the ground.
  bool HangsAbove(Cell cell, const Ref<Collider>& collider, float height) const {
    return std::ranges::any_of(Sweep(cell, Vector3::up), [&](const RaycastHit& hit) {
      return hit.collider == collider && hit.point.y >= height;
    });
  }

  void Block(Cell cell, const Engine::Node& obstacle) {
    for (BlockFile::DynamicBlock& block : m_file.dynamicBlocks) {
      if (!obstacle.IsChildOf(*m_settings.dynamicBlocks.at(block.id))) continue;
      if (block.cells.empty() || block.cells.back() != cell) block.cells.push_back(cell);
      return;
    }
    m_file.blocked[IndexOf(cell)] = 1;
  }

  /// Whether it lies higher above a neighbour than a step and a slope can make up for.
  bool IsLedge(Cell cell) const {
    const std::optional<float>& ground = m_ground[IndexOf(cell)];
    const float maxRise = m_settings.stepHeight + m_file.cellSize * std::tan(m_settings.maxSlope * Math::Deg2Rad);
    for (const Cell side :
         {Cell{cell.x - 1, cell.y}, {cell.x + 1, cell.y}, {cell.x, cell.y - 1}, {cell.x, cell.y + 1}}) {
      if (side.x < 0 || side.x >= m_file.width || side.y < 0 || side.y >= m_file.height) continue;
      const std::optional<float>& beside = m_ground[IndexOf(side)];
      if (ground && beside && *ground - *beside > maxRise) return true;
    }
    return false;
  }

  const BlockSettings& m_settings;
  BlockFile m_file;
  std::vector<std::optional<float>> m_ground;
};

}  // namespace

std::optional<BlockFile> BakeBlocks(const Engine::Node& scene, const BlockSettings& settings) {
  const std::optional<Engine::Bounds> floor = FloorBounds(scene);
  if (!floor) return std::nullopt;
  return Baker(*floor, settings).Bake();
}

}  // namespace Pack

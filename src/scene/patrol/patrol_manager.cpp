/*
 * Turns patrol segments into tables of positions when they are registered, so that playing one
 * needs just a lookup. RegisterPath checks the input, sizes the table by the duration and lets
 * LayOut fill it according to the line type. PlayPatrol builds a player from registered ids, so
 * the segments must be registered first, and Update steps the players until they are released.
 */
#include "scene/patrol/patrol_manager.h"

#include "core/log/log_system.h"
#include "core/logic_base_global.h"
#include "logic/utility/physics_util.h"

namespace Logic::Other::Patrol {
namespace {

/// A day, which is 30 MB of samples.
constexpr float kLongestDuration = 86400.f;

// Replaces only a height of exactly 0; any other height is kept, so a route can pass above the
// ground.
Vector3 Grounded(Vector3 point) {
  if (point.y == 0.f) point.y = PhysicsUtil::GetGroundHeight(point);
  return point;
}

/// A route of no length stays on its first leg.
std::vector<float> SharesOfLength(const std::vector<Vector3>& points) {
  const auto legTo = [&](size_t point) { return Vector3::Distance(points[point - 1], points[point]); };
  float total = 0.f;
  for (size_t i = 1; i < points.size(); ++i) total += legTo(i);
  std::vector<float> rates(points.size(), 0.f);
  for (size_t i = 1; i < points.size(); ++i) {
    // Legs of 10 and 30 give the rates 0, 0.25 and 1. The last rate is set to 1 rather than
    // summed, so rounding cannot leave a gap before the end, where LineInterp would give the zero
    // vector.
    rates[i] = total > 0.f && i + 1 < points.size() ? rates[i - 1] + legTo(i) / total : 1.f;
  }
  return rates;
}

template <class Curve>
void Sample(PatrolData& segment, Curve curve) {
  const int count = segment.PathData->Count();
  for (int i = 0; i < count; ++i) {
    // Dividing by `count` keeps `t` below 1: of 60 samples the last lies at 59/60. LineInterp
    // depends on that, since it has no leg for 1.
    segment.PathData->At(i) = Grounded(curve(static_cast<float>(i) / static_cast<float>(count)));
  }
}

void LayOut(PatrolData& segment, const std::vector<Vector3>& points) {
  segment.Paths = New<List<Vector3>>(points);
  switch (segment.LineType) {
    case EPatrolLineType::Line:
      segment.Rates = New<List<float>>(SharesOfLength(points));
      return Sample(segment, [&](float t) { return PatrolPathItem::LineInterp(segment.Paths, segment.Rates, t); });
    case EPatrolLineType::Surface:
      // From here `Paths` holds control points, so its first element is no longer the start of the
      // route.
      segment.Paths = PatrolPathItem::PathControlPointGenerator(points);
      return Sample(segment, [&](float t) { return PatrolPathItem::Interp(segment.Paths, t); });
    case EPatrolLineType::Fixed:
      // Fills no samples: the player passes none for a fixed segment, and the object is held at
      // this point.
      if (!points.empty()) segment.Paths->At(0) = Grounded(points[0]);
  }
}

}  // namespace

void PatrolManager::Init() { LogicBaseGlobal::RegisterUpdate({this, &PatrolManager::Update}, "PatrolManager"); }

void PatrolManager::RegisterPath(int id, float Duration, float Delay, EEaseType easeType, EPatrolLineType lineType,
                                 const std::vector<Vector3>& paths) {
  // Written as a negation so that NaN is refused too, before the duration is used as a table size.
  if (!(Duration >= 0.f && Duration <= kLongestDuration)) {
    return LogSystem::LogError("Patrol path {} cannot last {} seconds", id, Duration);
  }
  // Checked here because building the control points throws for fewer than two.
  if (lineType == EPatrolLineType::Surface && paths.size() < 2) {
    return LogSystem::LogError("Patrol path {} needs two points for a spline", id);
  }
  const auto segment = New<PatrolData>();
  segment->Duration = Duration;
  segment->Delay = Delay;
  segment->EaseType = easeType;
  segment->LineType = lineType;
  segment->PathData = New<List<Vector3>>();
  // A duration of 2 gives 60 samples. One below a thirtieth of a second gives none, which the
  // player allows for.
  segment->PathData->items().resize(static_cast<size_t>(Duration * PatrolPathItem::kSamplesPerSecond));
  LayOut(*segment, paths);
  // Players already running hold a reference to the earlier segment and go on with it.
  m_dicData[id] = segment;
}

Ref<PatrolData> PatrolManager::GetPatrolData(int id) const {
  const auto found = m_dicData.find(id);
  return found == m_dicData.end() ? nullptr : found->second;
}

Ref<PatrolPlayer> PatrolManager::PlayPatrol(const Ref<LogicObjectBase>& RunObj, EPatrolLoopType loopType,
                                            const std::optional<std::string>& animName,
                                            const std::vector<int>& pathids) {
  const auto player = New<PatrolPlayer>();
  player->SetData(RunObj, loopType, animName, pathids);
  player->Start();
  // Listed even if Start refused for want of segments; such a player does nothing in Update, but
  // still has to be released.
  m_ltRuns.push_back(player);
  return player;
}

void PatrolManager::ReleasePatrol(const Ref<PatrolPlayer>& player) {
  if (!player) return;
  player->Release();
  std::erase(m_ltRuns, player);
}

void PatrolManager::Update() {
  // The index and the extra reference keep the step valid if a patrol is started or released while
  // an object moves.
  for (size_t i = 0; i < m_ltRuns.size(); ++i) Ref(m_ltRuns[i])->Update();
}

}  // namespace Logic::Other::Patrol

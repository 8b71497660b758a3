/*
 * Plays a list of registered segments one after another through a single item that is refilled for
 * each. The item's Update reports the end of a segment, and PlayNext then picks the next one by
 * direction and loop type. SetData must come before Start, which needs at least one segment.
 */
#include "scene/patrol/patrol_player.h"

#include "core/log/log_system.h"
#include "logic/object/logic_object_base.h"
#include "scene/patrol/patrol_manager.h"

namespace Logic::Other::Patrol {
namespace {

/// What to look positions up in. With nothing the item holds the first of `Paths`.
Ref<List<Vector3>> SamplesOf(const PatrolData& segment) {
  if (segment.LineType == EPatrolLineType::Fixed) return nullptr;
  // An empty table for a line makes the item hold the first point, which is right there. A spline
  // too short for samples gets one sample at the start of its route instead.
  if (segment.LineType == EPatrolLineType::Line || !segment.PathData->empty()) return segment.PathData;
  // A spline's first control point is not on its route.
  return New<List<Vector3>>(std::vector{PatrolPathItem::Interp(segment.Paths, 0.f)});
}

}  // namespace

void PatrolPlayer::SetData(const Ref<LogicObjectBase>& RunObj, EPatrolLoopType loopType,
                           const std::optional<std::string>&, const std::vector<int>& pathids) {
  m_RunObj = RunObj;
  m_LoopType = loopType;
  for (const int id : pathids) {
    // Unknown ids are logged and left out, so the indices count only the segments that were found.
    if (const auto segment = PatrolManager::Instance().GetPatrolData(id)) {
      m_ltRuns.push_back(segment);
    } else {
      LogSystem::LogError("Patrol path {} is not registered", id);
    }
  }
}

void PatrolPlayer::Start() {
  if (m_ltRuns.empty()) return LogSystem::LogError("A patrol without paths does not start");
  Play(0);
  m_bIsRun = true;
}

void PatrolPlayer::Update() {
  // Starts at most one segment per frame; its first position is set in the next Update.
  if (m_bIsRun && !m_item->Update()) PlayNext();
}

void PatrolPlayer::PlayNext() {
  const int next = m_iNowIndex + (m_bRevert ? -1 : 1);
  if (next >= 0 && next < std::ssize(m_ltRuns)) return Play(next);
  switch (m_LoopType) {
    case EPatrolLoopType::PingPong:
      m_bRevert = !m_bRevert;
      // Repeats the segment that just ended, now the other way. Three segments play as 0, 1, 2,
      // then 2, 1, 0 in reverse, then 0 forward again.
      return Play(m_iNowIndex);
    case EPatrolLoopType::Loop:
      return Play(0);
    case EPatrolLoopType::Once:
      // The last segment stays in the item, but Update no longer steps it.
      m_bIsRun = false;
  }
}

void PatrolPlayer::Play(int index) {
  const Ref<PatrolData> segment = m_ltRuns.at(index);
  m_iNowIndex = index;
  m_item->SetData(m_RunObj.Lock(), SamplesOf(*segment), segment->Paths, segment->EaseType, segment->Duration);
  // The direction applies inside the segment as well as to the order, and each segment waits for
  // its own delay in both directions.
  m_item->Start(m_bRevert, segment->Delay);
}

void PatrolPlayer::Release() {
  m_bIsRun = false;
  m_RunObj = nullptr;
  m_item->Release();
  m_ltRuns.clear();
}

}  // namespace Logic::Other::Patrol

/*
 * Keeps a list of time-stamped offsets and adds one of them to a camera position at each `Update`.
 * Both ways of setting data fill the list and may start the clock. Only `Update` ends a shake, so
 * until it has run past the duration, further timelines stay ignored.
 */
#include "logic/camera/camera_shake_controller.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

using Engine::Time;

void CameraShakeController::SetData(float offsetX, float offsetY, float offsetZ, float ContinueTime) {
  if (!std::exchange(m_IsShaking, true)) m_StartShakeTime = Time::time();
  m_ContinueShakeTime = ContinueTime;
  // Stamped with the shake's start, the offset is due at once. Being last in the list, it also
  // outranks the entries of a running timeline.
  m_List.push_back({m_StartShakeTime, {offsetX, offsetY, offsetZ}});
}

void CameraShakeController::SetData(const std::vector<float>& timeArr, const std::vector<float>& OffsetXArr,
                                    const std::vector<float>& OffsetYArr, const std::vector<float>& OffsetZArr,
                                    float ContinueTime) {
  const size_t count = timeArr.size();
  if (OffsetXArr.size() != count || OffsetYArr.size() != count || OffsetZArr.size() != count) {
    throw InvalidArgument("a shake needs an x, a y and a z for each of its {} times", count);
  }
  if (std::exchange(m_IsShaking, true)) return;
  m_StartShakeTime = Time::time();
  m_ContinueShakeTime = ContinueTime;
  for (size_t i = 0; i < count; ++i) {
    if (std::isnan(timeArr[i])) continue;  // it would never come, and cannot be sorted
    m_List.push_back({m_StartShakeTime + timeArr[i], {OffsetXArr[i], OffsetYArr[i], OffsetZArr[i]}});
  }
  // `Update` searches from the back, so it needs ascending times. Of entries with equal times, the
  // one given last wins.
  std::ranges::stable_sort(m_List, {}, &CameraShakeData::startTime);
}

void CameraShakeController::Update(Vector3& pos, const Ref<Engine::Node>& t) {
  if (!m_IsShaking) return;
  const float now = Time::time();
  if (now - m_StartShakeTime > m_ContinueShakeTime) {
    m_List.clear();
    m_IsShaking = false;
    return;
  }
  const auto due = std::find_if(m_List.rbegin(), m_List.rend(),
                                [&](const CameraShakeData& entry) { return entry.startTime <= now; });
  // With entries at 0, 0.1 and 0.3 seconds, the one of 0.1 applies at 0.2. Before the first is
  // due, nothing is added.
  if (due != m_List.rend()) pos += t ? t->localToWorld().MultiplyVector(due->offset) : due->offset;
}

// The flag and the clock stay, so the shake runs on without offsets until `Update` ends it.
void CameraShakeController::Release() { m_List = {}; }

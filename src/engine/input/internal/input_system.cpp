/*
 * Drives input once a frame: due replay entries join the back of the queue, then events are
 * applied from the front until one has to wait. The same queue holds what devices reported, so
 * order is kept across sources.
 */
#include "engine/input/internal/input_system.h"

#include "engine/platform/application.h"
#include "engine/scene/time.h"

namespace Engine {

// Never deleted, so it stays valid while static objects are destroyed at exit.
InputSystem& InputSystem::Instance() {
  static auto* system = new InputSystem;
  return *system;
}

void InputSystem::StartReplay(const std::string& path) { m_replay = ReadReplay(path); }

std::vector<std::string> InputSystem::TakeDueScreenshots() {
  std::vector<std::string> due;
  for (auto& shots = m_replay.screenshots; !shots.empty() && shots.front().time <= Time::unscaledTime();
       shots.pop_front()) {
    due.push_back(std::move(shots.front().path));
  }
  return due;
}

void InputSystem::BeginFrame() {
  for (auto& events = m_replay.events; !events.empty() && events.front().time <= Time::unscaledTime();
       events.pop_front()) {
    if (const auto* resize = std::get_if<ResizeRequest>(&events.front().event)) {
      Screen::SetResolution(resize->width, resize->height);
    } else {
      Queue(std::get<InputEvent>(std::move(events.front().event)), events.front().time);
    }
  }

  // Has to come before the loop, or it would wipe what this frame's events add.
  m_state.BeginFrame();
  const auto apply = [this](const auto& event) { return m_state.Apply(event); };
  while (!m_queue.empty()) {
    const Queued& next = m_queue.front();
    const Claim claim = m_claimer ? m_claimer(next.event) : Claim::Pass;
    // `Apply` reads this, so it is set before the visit.
    m_state.eventTime = next.time;
    // The refused event stays in front, and nothing behind it can overtake it.
    if (claim == Claim::Wait || (claim == Claim::Pass && !std::visit(apply, next.event))) break;
    m_queue.pop_front();
  }
  m_state.pinch.Step(m_state.touches);
}

}  // namespace Engine

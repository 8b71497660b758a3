#include "engine/input/internal/input_system.h"

#include "engine/scene/time.h"

namespace Engine {

InputSystem& InputSystem::Instance() {
  static auto* system = new InputSystem;
  return *system;
}

void InputSystem::StartReplay(const std::string& path) { m_replay = ReadReplay(path); }

void InputSystem::BeginFrame() {
  for (; !m_replay.empty() && m_replay.front().time <= Time::unscaledTime(); m_replay.pop_front()) {
    Queue(std::move(m_replay.front().event));
  }

  m_state.BeginFrame();
  const auto apply = [this](const auto& event) { return m_state.Apply(event); };
  while (!m_queue.empty()) {
    const Claim claim = m_claimer ? m_claimer(m_queue.front()) : Claim::Pass;
    if (claim == Claim::Wait || (claim == Claim::Pass && !std::visit(apply, m_queue.front()))) break;
    m_queue.pop_front();
  }
  m_state.pinch.Step(m_state.touches);
}

}  // namespace Engine

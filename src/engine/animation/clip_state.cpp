/*
 * Keeps one clip's time and weight, and works out where to sample it and when it is over. Enabling
 * and disabling go through `ClipPlayer`, which keeps the list of running states and calls `MoveOn`
 * on them.
 */
#include <algorithm>

#include "engine/animation/clip_player.h"

namespace Engine {

ClipState::ClipState(ClipPlayer& player, const Ref<AnimationClip>& clip, std::string name)
    : m_player(&player), m_clip(clip), m_name(std::move(name)), m_wrapMode(clip->wrapMode()) {}

void ClipState::set_enabled(bool enabled) {
  if (enabled == m_enabled) return;
  if (!enabled) return m_player->Halt(*this);
  m_player->Start(*this);
  // Unlike `ClipPlayer::Play`, this leaves the other states playing.
  FadeTo(1.f, 0.f);
}

void ClipState::set_wrapMode(WrapMode mode) {
  for (const Ref<ClipState>& state : m_player->m_states) {
    if (state == this || state->m_original == this) state->m_wrapMode = mode;
  }
}

WrapMode ClipState::EffectiveWrapMode() const {
  for (const WrapMode mode : {m_wrapMode, m_clip ? m_clip->wrapMode() : WrapMode::Once, m_player->wrapMode()}) {
    if (mode != WrapMode::Default) return mode;
  }
  return WrapMode::Once;
}

float ClipState::SecondsLeft() const {
  if (m_speed == 0.f) return Math::Infinity;
  // At speed 2, with 1 of 3 seconds played, 1 second is left. Played backwards, the end is at time
  // 0.
  return (m_speed > 0.f ? length() - time() : -time()) / m_speed;
}

float ClipState::SampleTime() const {
  const double period = length();
  const WrapMode mode = EffectiveWrapMode();
  if (period == 0.0 || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) return time();
  const double cycles = std::floor(m_time / period);
  const double phase = m_time - cycles * period;
  // With a period of 2, time 3.5 lies in cycle 1 at phase 1.5, so ping-pong samples 0.5. The test
  // is against 0 because `fmod` gives -1 for odd negative cycles.
  return static_cast<float>(mode == WrapMode::PingPong && std::fmod(cycles, 2.0) != 0.0 ? period - phase : phase);
}

void ClipState::FadeTo(float weight, float seconds) {
  m_targetWeight = weight;
  m_fadeSecondsLeft = seconds > 0.f ? seconds : 0.f;
  if (m_fadeSecondsLeft == 0.f) m_weight = weight;
}

void ClipState::MoveOn(float deltaTime) {
  m_time += deltaTime * m_speed;
  // Going from 0 to 1 with 0.4 seconds left, a step of 0.1 adds 0.25. The last step is left to
  // `FadeTo`, which sets the target exactly.
  if (m_fadeSecondsLeft > deltaTime) m_weight += (m_targetWeight - m_weight) * (deltaTime / m_fadeSecondsLeft);
  FadeTo(m_targetWeight, m_fadeSecondsLeft - deltaTime);
}

bool ClipState::IsOver() const {
  const bool fadedOut = m_targetWeight == 0.f && m_fadeSecondsLeft == 0.f;
  return fadedOut || !m_clip || (PlaysOnce() && SecondsLeft() <= 0.f);
}

}  // namespace Engine

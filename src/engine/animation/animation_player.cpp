#include "engine/animation/animation_player.h"

#include "engine/animation/internal/rig.h"

namespace Engine {

namespace {

std::vector<AnimationPlayer*>& RunningPlayers() {
  static auto& players = *new std::vector<AnimationPlayer*>;
  return players;
}

}  // namespace

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::AdvanceAll(float deltaTime) {
  // Posing calls nothing that could switch a player on or off.
  for (AnimationPlayer* player : RunningPlayers()) player->Advance(deltaTime);
}

void AnimationPlayer::OnEnable() {
  m_runningIndex = RunningPlayers().size();
  RunningPlayers().push_back(this);
}

void AnimationPlayer::OnDisable() {
  std::vector<AnimationPlayer*>& players = RunningPlayers();
  players.back()->m_runningIndex = m_runningIndex;
  players[m_runningIndex] = players.back();
  players.pop_back();
}

void AnimationPlayer::OnDestroy() { m_rig.reset(); }

Rig& AnimationPlayer::rig() {
  if (!m_rig) m_rig = std::make_unique<Rig>(node());
  return *m_rig;
}

bool AnimationPlayer::IsSeen() { return true; }

}  // namespace Engine

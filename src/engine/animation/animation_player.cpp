#include "engine/animation/animation_player.h"

#include "base/ask_for_memory.h"
#include "engine/animation/internal/rig.h"
#include "engine/render/renderer/renderer.h"

namespace Engine {

namespace {

std::vector<AnimationPlayer*>& RunningPlayers() {
  static auto& players = *new std::vector<AnimationPlayer*>;
  return players;
}

/// The first renderer of the tree that is visible, else any, else null.
Renderer* FindRenderer(const Node& node) {
  Renderer* found = nullptr;
  const auto isVisible = [&](Renderer* renderer) {
    if (renderer) found = renderer;
    return renderer && renderer->isVisible();
  };
  for (const Ref<Component>& component : node.components()) {
    if (isVisible(dynamic_cast<Renderer*>(component.get()))) return found;
  }
  for (const Ref<Node>& child : node.children()) {
    if (isVisible(FindRenderer(*child))) return found;
  }
  return found;
}

}  // namespace

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::AdvanceAll(float deltaTime) {
  // Posing calls nothing that could switch a player on or off. A crowd's players and their rigs lie apart on the heap,
  // and each pose waited on memory for them in turn: they are asked for a few players ahead.
  const std::vector<AnimationPlayer*>& players = RunningPlayers();
  constexpr size_t kAhead = 2;
  for (size_t i = 0; i < players.size(); ++i) {
    if (i + 3 * kAhead < players.size()) AskForMemory(players[i + 3 * kAhead]);
    if (i + 2 * kAhead < players.size()) players[i + 2 * kAhead]->AskAhead(0);
    if (i + kAhead < players.size()) players[i + kAhead]->AskAhead(1);
    players[i]->Advance(deltaTime);
  }
}

void AnimationPlayer::AskAhead(int step) const {
  if (step == 0) {
    AskForMemory(m_rig.get());
  } else if (m_rig) {
    m_rig->AskAhead();
  }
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

bool AnimationPlayer::IsSeen() {
  if (m_lastSeen && m_lastSeen.renderer->isVisible()) return true;
  // Searched anew, since equipment adds renderers and switches others off.
  Renderer* renderer = FindRenderer(node());
  m_lastSeen = {renderer, renderer};
  return !renderer || renderer->isVisible();
}

}  // namespace Engine

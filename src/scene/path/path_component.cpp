/*
 * Starts a path player for a route stored in a scene, and copies the current node, modes and look
 * target into it before each step, so that edits to them take effect during play.
 */
#include "scene/path/path_component.h"

#include <algorithm>

void PathComponent::OnCreate() {
  if (!BindObject) return;
  // The player gets its own copy, because it may insert the node's position at the front.
  const auto route = New<List<Vector3>>(nodes);
  route->items().resize(std::clamp(nodeCount, 0, route->Count()));
  m_player = New<Logic::Others::Path::PathPlayer>();
  m_player->Start(!Flash, route, nullptr, Delay, Duration);
}

void PathComponent::OnUpdate() {
  if (!m_player) return;
  m_player->BindObject = BindObject;
  m_player->LookType = lookType;
  m_player->EaseType = easeType;
  m_player->LoopType = loopType;
  m_player->LookTarget = LookTarget;
  Ref(m_player)->Update();
}

void PathComponent::DropReferences() {
  m_player = nullptr;
  BindObject = LookTarget = nullptr;
}

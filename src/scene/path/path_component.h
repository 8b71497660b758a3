#pragma once

#include "engine/scene/component.h"
#include "scene/path/path_player.h"

/// Plays one path that a scene file describes. Its modes and nodes may be changed while it runs.
class PathComponent final : public Engine::Component {
 public:
  STORED Ref<Engine::Node> BindObject;
  /// The first `nodeCount` of these are the route.
  STORED std::vector<Vector3> nodes = {Vector3::zero, Vector3::zero};
  STORED int nodeCount = 0;
  /// Set, the route begins where the node stands: the opposite of a player's `isFlash`.
  STORED bool Flash = false;
  STORED float Delay = 0.f;
  STORED float Duration = 0.f;
  STORED EEaseType easeType = EEaseType::linear;
  STORED Logic::Others::Path::PathLoopType loopType = Logic::Others::Path::PathLoopType::PingPong;
  STORED Logic::Others::Path::PathLookType lookType = Logic::Others::Path::PathLookType::FollowPath;
  STORED Ref<Engine::Node> LookTarget;

  // For authoring tools.
  STORED bool initialized = false;
  STORED std::string pathName;
  STORED std::string initialName;
  STORED Engine::Color pathColor{0.f, 1.f, 1.f, 1.f};
  STORED float RunRate = 0.f;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void DropReferences() override;

  Ref<Logic::Others::Path::PathPlayer> m_player;
};

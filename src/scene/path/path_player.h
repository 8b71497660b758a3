#pragma once

#include <cfloat>

#include "base/math/quaternion.h"
#include "logic/utility/ease_utils.h"
#include "scene/path/path_utils.h"

namespace Logic::Others::Path {

enum class PathLoopType { PingPong = 0, Loop = 1, Once = 2 };
enum class PathLookType { FollowPath = 0, LookAt = 1, Fixed = 2 };

/// Moves a node along a spline. A running camera shake is added to its position, whether it is a camera or not.
class PathPlayer final : public Object {
 public:
  using PathRunCompleted = Delegate<void(const Any& attachParam)>;

  /// Follows the control points `path` or, without them, the route `rawPath`. Unless `isFlash`, that route begins
  /// where the node stands when the delay is over: its position is inserted into the caller's list.
  void Start(bool isFlash, const Ref<List<Vector3>>& rawPath, const Ref<List<Vector3>>& path, float delay,
             float duration);
  void SetCompleted(const PathRunCompleted& callback, const Any& attachParam = {});
  void SetBindObject(const Ref<Engine::Node>& node);
  /// Without the callback.
  void Stop();
  /// Stops, and calls back. A path played `Once` ends so, where the last frame left the node.
  void Completed();
  /// Turns the node, which otherwise keeps its rotation, from the one it has now to `rotation` as it goes along the
  /// route, and with the same ease: it arrives facing so.
  NATIVE void TurnOnTheWay(const Quaternion& rotation);
  /// Does nothing while there is no node.
  void Update();
  /// Resets it for its next use.
  void Destory();

  Ref<Engine::Node> BindObject;
  Ref<Engine::Node> LookTarget;
  PathLookType LookType = PathLookType::FollowPath;
  EEaseType EaseType = EEaseType::linear;
  PathLoopType LoopType = PathLoopType::Once;
  /// Whether `PathManager::RemovePath` accepts it.
  bool CanDestory = false;

 private:
  void BuildControlPoints();
  /// From 0 at the route's start to 1 at its end.
  float ProgressAt(float elapsed) const;
  void MoveTo(Vector3 position);

  Ref<List<Vector3>> nodes;
  Ref<List<Vector3>> rawnodes;
  float m_fStartTime = -FLT_MAX;  ///< of this pass
  float m_fDuration = 0.f;
  PathRunCompleted m_completedFunc;
  Any m_completedParam;
  bool m_isInvert = false;
  bool m_bIsRun = false;
  bool m_bIsFlash = false;
  bool m_turns = false;
  Quaternion m_turnFrom;
  Quaternion m_turnTo;
};

}  // namespace Logic::Others::Path

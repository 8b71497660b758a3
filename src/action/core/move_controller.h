#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/math/vector.h"

class CreatureObject;

namespace RoleAction::Controller {

/// Walks a creature along a list of points, on the ground. It stops up to one step short of the last point and loses
/// the rest of a step at each corner; games are tuned to both.
class MoveController final : public Object {
 public:
  using Path = Ref<List<Vector3>>;
  /// Gets the start and the goal, and refills or replaces the list. False when there is no way.
  using FindPathCallBack = Delegate<bool(Path& paths, const Ref<CreatureObject>& moveObject, uint64_t targetId,
                                         bool bFindPath, float offDis)>;
  using TellServerCallback = Delegate<void(const Ref<CreatureObject>& moveObject, const Path& paths)>;
  using NextMovePointChanged = Delegate<void(const Ref<CreatureObject>& moveObject, const Vector3& forward)>;

  /// Slots for the path search. While `FindPath` is empty, every search fails.
  static inline FindPathCallBack FindPath;
  static inline TellServerCallback TellServer;
  /// At each corner of a path that was searched for.
  static inline NextMovePointChanged nextMovePointChanged;

  /// A negative speed means the creature's own, as it is in each frame.
  void SetData(const Ref<CreatureObject>& moveObject, float fSpeed);
  void SetTargetID(uint64_t targetId);
  /// How far short of its end a searched path stops.
  void SetOffDis(float offDis);
  void SetNeedFindPath(bool bFindPath);
  void SetNeedTellServer(bool bTellServer);

  PROPERTY const Path& MovePath() const { return m_MovePath; }
  void ClearPath();
  void AddMovePoint(const Vector3& point);
  /// The first `count` of them. Throws, and adds none, when there are fewer.
  NATIVE void AddMovePoints(const std::vector<Vector3>& points, int count);
  void InsertMovePoint(int index, const Vector3& point);

  void Start();
  /// One frame. False at the end of the path, and where the ground rises or falls too far.
  bool Run();
  void Stop();
  PROPERTY bool IsRun() const { return m_bIsRun; }
  /// False when the last `Start` found no way.
  PROPERTY bool FindPathResult() const { return m_FindPathResult; }

  /// Stops, and forgets the path and how it was to be searched for.
  void ClearInfo();
  /// The same, and frees the list's storage.
  void Release();

  /// If the creature still shows that list as its path, it gets an empty one, and the list is free for other use.
  NATIVE static void WithdrawPath(const Ref<CreatureObject>& creature, const Path& path);

 private:
  /// The most that one frame's step may climb or drop.
  static constexpr float m_OffHight = 1.f;

  bool SearchPath(const Ref<CreatureObject>& creature);
  bool HasSegment() const;
  void BeginSegment(const Ref<CreatureObject>& creature);

  Weak<CreatureObject> m_MoveObject;
  /// The creature that was given `m_MovePath` to show.
  Weak<CreatureObject> m_pathHolder;
  Path m_MovePath = New<List<Vector3>>();
  uint64_t m_TargetID = 0;
  int m_iNowPointIndex = 0;
  float m_fSecDistance = 0.f;  ///< the segment's level length, squared
  Vector3 m_vForward;
  float m_fSpeed = -1.f;
  float m_OffDis = 0.f;
  bool m_bIsRun = false;
  bool m_bFindPath = false;
  bool m_bTellServer = false;
  bool m_FindPathResult = false;
};

}  // namespace RoleAction::Controller

using RoleAction::Controller::MoveController;

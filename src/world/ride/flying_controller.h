#pragma once

#include <optional>

#include "action/core/movement_action.h"
#include "logic/message/subscriptions.h"
#include "world/ride/flying_action.h"
#include "world/ride/flying_component.h"
#include "world/ride/mount_object_controller.h"

class AStarPathFinder;

/// The way into and out of flight, for any creature. It also steers the local player's free flight and auto-flight, and
/// reports those to the scripts. What needs a flying creature does nothing, or gives false, for any other.
class FlyingController final : public CoreSingleton<FlyingController> {
 public:
  using Creature = Ref<CreatureObject>;
  using Path = Ref<List<Vector3>>;

  void OnUpdate();

  bool CanEntryFlying(const CreatureObject& creature) const;
  bool CanExitFlying(const Creature& creature) const;
  bool EntryFlyAction(CreatureObject& creature, float entryHeight, int mode);
  /// False during the rise, although the exit height is kept.
  bool ExitFlyAction(const Creature& creature, float exitHeight);
  /// Without a descent.
  void RemoveFlyingMode(const Creature& creature);
  Ref<FlyingComponent> SetFlyModel(CreatureObject& creature, const std::string& modelPath, const std::string& mpName);
  /// Sets the local player's fly height, and posts `SetSelfHeight`.
  void TelServerSelfHeight(float flyheight);

  // ----- Free flight has two channels, whose directions add up: 1 is the joystick, 2 is up and down.

  void Flying(const Vector3& direction);
  void FlyingUpOrDown(const Vector3& direction);
  void FlyingStop1(const Creature& creature);
  void FlyingStop2(const Creature& creature);
  /// With `checkMove`, a local player that is neither steered nor auto-flying is left alone.
  void FlyingStop(const Creature& creature, bool checkMove);
  bool GetMove() const;
  Vector3 GetFlyForward() const;
  /// A point a little way ahead, short of obstacles and within the heights and the grid.
  Vector3 FindNextPos();

  // ----- Paths. Lists are shared, and emptied on arrival.

  void FlyMovePosToPos(const Creature& creature, const Vector3& start, const Vector3& end);
  void FlyMoveForPath(const Creature& creature, const Path& path);
  void FlyToHight(const Creature& creature, float height);
  /// For the local player only: these also post `StartSelfMove`.
  void TelServerMovePath(const Creature& creature, const Path& path);
  void TelServerMovePath(const Creature& creature, const Vector3& start, const Vector3& end);
  /// Reports a path or, when it is vertical, only the height. False when the points coincide.
  bool FlyMove(const Creature& creature, const Vector3& start, const Vector3& end);

  // ----- Auto-flight

  /// To the centre of the target's cell, round whatever is higher than the target, and never downwards. The callback
  /// comes once, perhaps inside this call: with failure when there is no way, or when steering or a stop takes over.
  bool AutoFlying(const Vector3& target, const MovementActionEndCallBack& callBack, const Any& param);
  /// Ends it.
  void AutoFlyingCallBack(bool search);
  bool FlyingSearchPath(const Creature& creature, const Vector3& start, const Vector3& target);
  /// The last path found, at the creature's fly height.
  void GetSearchPath(const CreatureObject& creature, const Path& path) const;
  /// Raises its points to `height`, and has it start with the climb.
  void AdjustPathHeight(const Path& path, float height) const;
  /// Whether the cell can be flown over at the target height.
  bool CanMoveInterface(int x, int y) const;

  // ----- Mount objects for scripts, apart from those of `MountObjectController`

  Ref<MountObject> GetMountObject(const LoadMountCallBack& callBack, bool bCanPool);
  void ReleaseMountObject(const Ref<MountObject>& obj);
  void Update();
  /// Empties its pool, and that of `FlyingComponent`.
  void ClearMemory();

  float MAX_FLY_HEIGHT = 500.f;
  float MIN_FLY_HEIGHT = -100.f;
  float START_FLY_HEIGHT = 10.f;
  /// How far above itself the local player's flight rises by itself over what holds it up, a tree or a slope; 0 stops
  /// it a clearance short of it.
  float MAX_CLIMB_HEIGHT = 0.f;
  /// The layers that are no obstacles.
  int RayCastLayerMask = 0;
  Vector3 curForward1;
  Vector3 curForward2;

 private:
  /// The payload of `FlyingLimit`.
  enum class Limit { None = 0, TooLow = 1, TooHigh = 2, Obstacle = 3 };

  friend CoreSingleton;
  FlyingController();

  void OnEntryFlyingMode(const Any& value, const Any& attachParam);
  void OnExitFlyingMode(const Any& value, const Any& attachParam);
  void OnAutoFlyingEnd(const Any& value, const Any& attachParam);
  void WatchForExit(const Creature& creature);

  /// What belonged to the run before: its steering, its auto-flight, whose callback is not called, and the time of its
  /// last notice, which the new run's clock may not reach.
  void ForgetLastRun();
  void Steer(bool& channel, Vector3& forward, const Vector3& direction);
  void ClearChannels();
  void HaltLocalPlayer(FlyingAction& flight);
  void ClampHeight(Vector3& point, Limit& limit) const;
  /// Straight up from `from`, over what stopped it at `blocked`; nothing when that is out of reach.
  std::optional<Vector3> ClimbOver(const Vector3& from, const Vector3& blocked) const;
  void ReportLimit(Limit limit, const Vector3& from, const Vector3& to);
  void BeginAutoFlight(CreatureObject& player);
  bool AutoFlyAlongSearchPath(const Creature& player, FlyingAction& flight);

  bool move1 = false;
  bool move2 = false;
  /// The next point is due.
  bool change = false;
  Vector3 endPos;
  float notilyTime = 0.f;  ///< of the last `FlyingLimit`

  bool AutoState = false;
  float targetHeight = 0.f;
  MovementActionEndCallBack AutoMoveCallBack;
  Any CallBackParam;
  Subscriptions m_autoFlightSubscriptions;
  Ref<AStarPathFinder> finder;

  MountObjectObjectPool m_pool;
};

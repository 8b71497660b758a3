#pragma once

#include <tsl/ordered_map.h>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"

class CreatureObject;

namespace RoleAction::Controller {

class RotateRecordData;
using RotateComplete = Delegate<void(const Ref<RotateRecordData>& data)>;

/// One turn in progress. Once its creature has been released it turns nothing.
class RotateRecordData final : public Object {
 public:
  /// Seconds, whatever the angle.
  static inline float ROTATE_TIME = 0.2f;
  static inline RotateComplete m_Complete;

  /// From the pool, and back to it.
  static Ref<RotateRecordData> GetData(const Ref<CreatureObject>& co);
  static void Recovery(const Ref<RotateRecordData>& record);

  PROPERTY Ref<CreatureObject> Co() const { return m_Co.Lock(); }
  /// Starts now, from the creature's facing.
  void SetStartData(const Vector3& vForward, bool changeY);
  /// Changes the goal, and keeps the start and its time.
  void SetData(const Vector3& vForward, bool changeY);
  void Update();
  void ResetData();

 private:
  Lease<CreatureObject> m_Co;
  Vector3 m_StartForward;
  Vector3 m_EndForward;
  float m_StartTime = 0.f;
  float m_Duration = 0.f;
};

/// Turns creatures smoothly, one turn to a creature.
class RotateController final : public CoreSingleton<RotateController> {
 public:
  /// Registers `Update`.
  void Init();
  void Update();

  /// Starts a turn, or gives the one under way a new goal. Without `changeY` the creature ends up level.
  void SetObjectForward(const Ref<CreatureObject>& co, const Vector3& vForward, bool changeY);
  /// The turn ends after the next update, wherever it is then.
  void RemoveRotateData(const Ref<CreatureObject>& co);
  void OnComplete(const Ref<RotateRecordData>& data);

 private:
  friend CoreSingleton;
  RotateController() = default;

  using Turn = std::pair<Weak<CreatureObject>, Ref<RotateRecordData>>;
  /// A flat table: starting a turn allocates nothing.
  tsl::ordered_map<Turn::first_type, Turn::second_type, std::hash<Turn::first_type>, std::equal_to<>,
                   std::allocator<Turn>, std::vector<Turn>>
      m_RotateData;
  std::vector<Weak<CreatureObject>> m_RemoveList;
};

}  // namespace RoleAction::Controller

using RoleAction::Controller::RotateController;

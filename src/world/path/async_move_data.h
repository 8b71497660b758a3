#pragma once

#include <deque>

#include "base/math/vector.h"
#include "logic/message/subscriptions.h"

class CreatureObject;

using MoveEndCallback = Delegate<void(bool isSucc, const Ref<CreatureObject>& co, const Any& value)>;
using AsyncSearchPathCompleted = Delegate<void(const Ref<CreatureObject>& moveObj, const MoveEndCallback& callBack,
                                               float offset, uint64_t targetId)>;

/// A creature's wish to walk somewhere, while it waits for its search. Requests are searched one at a time, in order.
/// One fails when its mover makes another, changes its action or is released. Main thread only.
class NATIVE AsyncMoveData final : public Object {
 public:
  /// Gets the requests whose search found a path.
  static inline AsyncSearchPathCompleted searchPathCompleted;

  static void AddData(CreatureObject& moveObj, const Vector3& endPos, uint64_t targetId, float offset,
                      const MoveEndCallback& callBack);
  /// Fails the request that is being searched. Its search still ends before the next begins.
  static void FailRunning();

 private:
  struct Queue {
    std::deque<Ref<AsyncMoveData>> l_async_move_data;
    Ref<AsyncMoveData> runAsyncData;
  };

  static Queue& queue();
  static void FailRequestOf(CreatureObject& mover);
  static void StartRun();
  static void CompletedData(bool success);

  void Init(CreatureObject& mover);
  void OnInterrupted(const Any& value, const Any& attachParam);
  /// Only the first call counts.
  void Completed(bool success);

  Weak<CreatureObject> moveObj;
  Vector3 startPos;
  Vector3 endPos;
  MoveEndCallback callBack;
  float offset = 0.f;
  uint64_t targetId = 0;
  bool runing = false;
  Subscriptions m_subscriptions;
};

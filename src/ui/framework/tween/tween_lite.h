#pragma once

#include <tsl/ordered_map.h>

#include <vector>

#include "base/delegate.h"
#include "ui/framework/core/obj_pool.h"

namespace UI::UICtrl::Tween {

class TweenLite;
class TweenObjData;

/// A tween-level callback: the tween, and the parameter given with the callback.
using TweenCallBack = Delegate<void(const Ref<TweenLite>& tween, const Any& attachParam)>;

/// Drives its targets through `time` seconds of game time, `loopNum` times (for ever at 0 or less), waiting `delay`
/// before each loop. Tweens are pooled: once one has ended or was disposed, it goes back at the manager's next
/// clearing, and a reference that a script kept then names a tween that may be somebody else's.
///
/// An error in a callback, a reader or a writer is logged and costs only that call: the step goes on, and an ending
/// tween still disposes itself.
class TweenLite final : public Object, public ObjPool::IRecyclable {
 public:
  /// A tween from the pool, as new.
  static Ref<TweenLite> GetItem();

  void ResetData() override;
  void GiveUp() override;

  PROPERTY bool isDisposed() const { return m_isDisposed; }
  PROPERTY int objDataNum() const;

  /// Registers the target under its key; one that was there is recycled. Null is ignored.
  Ref<TweenLite> AddObjData(const Ref<TweenObjData>& data);
  /// Only when it is the one under its key.
  void RemoveObjData(const Ref<TweenObjData>& data);
  void RemoveObjDataKey(const Any& key);
  /// It leaves at the next clearing: the way for a target to leave during a step.
  void SetObjDataEnd(const Ref<TweenObjData>& data);

  /// Restarts it, lists it with the manager and steps it once at once.
  Ref<TweenLite> Start();
  /// The current loop starts over after the delay.
  void ReStart();
  void OnUpdate();
  void DoClearTods();
  /// Recycles its targets and leaves the manager at its next clearing. Its callbacks are not called.
  void Dispose();

  /// Seconds of one loop, and of the wait before each.
  float time = 0.f;
  float delay = 0.f;
  int loopNum = 1;
  TweenCallBack funcOnEnd;
  Any attachParamOnEnd;
  TweenCallBack funcOnLoopEnd;
  Any attachParamOnLoopEnd;
  TweenCallBack funcOnUpdate;
  Any attachParamOnUpdate;
  /// Each loop but the last ends by swapping start and target values, so that the next plays back.
  bool revertOnLoopEnd = true;

  /// Game time at which the current loop starts moving, and what has passed since.
  double st = 0.;
  float dt = 0.f;
  /// The loop's linear progress, 0 to 1.
  float pct = 0.f;
  bool objStarted = false;
  int curLoopNum = 0;
  bool isLoopEnd = false;
  bool isEnd = false;

 private:
  friend class TweenMgr;

  static void Recycle(const Ref<TweenLite>& tween);
  void StepTargets();
  void Call(const TweenCallBack& callback, const Any& parameter);

  bool m_isDisposed = false;
  /// Whether the manager lists it, and whether it is to leave.
  bool m_isListed = false;
  bool m_isLeaving = false;
  /// In the order of adding, which is the order of their steps.
  tsl::ordered_map<Any, Ref<TweenObjData>, std::hash<Any>, std::equal_to<Any>,
                   std::allocator<std::pair<Any, Ref<TweenObjData>>>, std::vector<std::pair<Any, Ref<TweenObjData>>>>
      m_tods;
  std::vector<Any> m_clearTods;
};

/// Plays tweens one after another. Each tween's own end callback still runs as it ends. A line has no end callback of
/// its own; it returns to its pool when its last tween has ended or when it is disposed.
class TweenLine final : public Object, public ObjPool::IRecyclable {
 public:
  static Ref<TweenLine> GetItem();

  void ResetData() override;
  void GiveUp() override;

  PROPERTY bool isDisposed() const { return m_isDisposed; }
  /// Null is ignored.
  Ref<TweenLine> AddTweenLite(const Ref<TweenLite>& tween);
  void Start();
  /// Disposes the tweens that have not ended, the playing one included.
  void Dispose();

  /// The index of the tween that plays; -1 before the start.
  PROPERTY int curIndex() const { return m_curIndex; }
  PROPERTY Ref<TweenLite> curTweenLite() const { return m_curTweenLite.Lock(); }

 private:
  void PlayNext();
  void OnTweenEnd(const Ref<TweenLite>& tween, const Any& parameter);

  /// The line keeps its tweens, but not beyond their use: one recycled meanwhile is somebody else's.
  struct Slot {
    Ref<TweenLite> tween;
    Lease<TweenLite> use;
    Ref<TweenLite> Get() const { return use ? tween : nullptr; }
  };

  bool m_isDisposed = false;
  std::vector<Slot> m_tls;
  int m_curIndex = -1;
  Lease<TweenLite> m_curTweenLite;
  /// The playing tween's own end callback, while the line's stands in for it.
  TweenCallBack m_funcOnEnd;
  Any m_attachParamOnEnd;
};

}  // namespace UI::UICtrl::Tween

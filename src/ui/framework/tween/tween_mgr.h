#pragma once

#include <vector>

#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/tween/tween_obj_data.h"

namespace UI::UICtrl::Tween {

/// Steps every running tween once a frame, in the order they were started, from a late-update frame timer of
/// `IU::gUpdateMgr` that exists only while tweens run. Tweens started during a step are stepped in it too.
class TweenMgr : public Object {
 public:
  TweenMgr();

  /// Lists it unless it is listed, and starts the timer.
  virtual void Add2Update(const Ref<TweenLite>& tween);
  /// It leaves, and goes back to its pool, at the next clearing.
  virtual void RemoveFromUpdate(const Ref<TweenLite>& tween);
  virtual void DoClearItems();
  /// Starts or stops the timer as there are tweens or none.
  virtual void CheckUpdate();
  virtual void OnTimerUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);

  /// A target of that class (`TweenObjData` or `TweenObjIndData`) from its pool; none for no object.
  virtual Ref<TweenObjData> CreateTwObjData(const Type& type, const Ref<Object>& obj, EEaseType easeType,
                                            const Any& key);
  template <class T>
  NATIVE Ref<T> CreateTwObjData(const Ref<Object>& obj, EEaseType easeType, const Any& key = {}) {
    return Cast<T>(CreateTwObjData(TypeOf<T>(), obj, easeType, key));
  }
  /// `disposeOnEnd` changes nothing: every tween with counted loops disposes itself at its end.
  virtual Ref<TweenLite> CreateTween(float t, float delay, const TweenCallBack& funcOnEnd = nullptr,
                                     const Any& attachParamOnEnd = {}, const TweenCallBack& funcOnUpdate = nullptr,
                                     const Any& attachParamOnUpdate = {}, bool disposeOnEnd = true,
                                     const TweenCallBack& funcOnLoopEnd = nullptr,
                                     const Any& attachParamOnLoopEnd = {});
  virtual Ref<TweenLine> Line();

  /// The tweens listed, ended ones that await the clearing included.
  PROPERTY int updateCount() const { return static_cast<int>(updateItems.size()); }
  /// Whether the frame timer runs.
  PROPERTY bool isTimerRunning() const;
  /// Disposes every tween and clears, so that no callback of a script outlives the scripts.
  void DisposeAll();

 private:
  bool HasLiveTimer() const;

  std::vector<Ref<TweenLite>> updateItems;
  std::vector<Ref<TweenLite>> clearItems;
  std::vector<Ref<TweenLite>> m_leaving;
  Any timer;
  const UIGUpdate::OnTimerEvent funcOnUpdate;
};

}  // namespace UI::UICtrl::Tween

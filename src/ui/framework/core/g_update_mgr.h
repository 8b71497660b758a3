#pragma once

#include "ui/framework/core/g_update_ctrl.h"

namespace UI::UIGUpdate {

/// The UI's timers: one list for the update and one for the late update. Until the scripts call `StartUpdate`, only
/// timers with `forceRun` fire. `GUpdateCtrl::Create` explains the arguments and the keys.
class GUpdateMgr : public Object {
 public:
  using OnTimerEvent = UIGUpdate::OnTimerEvent;

  /// These two fill `IU::gUpdateMgr` when it is empty: with a new one, or with this one.
  static void TryCreateGUpdateMgr();
  void AWake();

  void StartUpdate();
  void StopUpdate();
  /// Both lists end their run: see `GUpdateCtrl::EndRun`.
  NATIVE void EndRun();
  /// In whichever list has it.
  void ClearTimer(const Any& key);

  // ----- The update's list. Timers count seconds of game time, or with `Frame` in their name, frames.

  void Update();
  Any DoOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
             bool forceRun = false);
  Any DoFrameOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoFrameNext(const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoFrameLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                  bool forceRun = false);
  void ClearUpdateTimer(const Any& key);
  void ClearUpdateTimerFunc(const OnTimerEvent& method);

  // ----- The same for the late update

  void LateUpdate();
  Any DoLateOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoLateLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                 bool forceRun = false);
  Any DoLateFrameOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoLateFrameNext(const OnTimerEvent& method, const Any& args, float delay, bool cover);
  Any DoLateFrameLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                      bool forceRun = false);
  void ClearLateTimer(const Any& key);
  void ClearLateTimerFunc(const OnTimerEvent& method);

  const Ref<GUpdateCtrl> updateCtrl = New<GUpdateCtrl>();
  const Ref<GUpdateCtrl> laterUpdateCtrl = New<GUpdateCtrl>();
};

}  // namespace UI::UIGUpdate

/*
 * Passes the UI's timer calls on to two lists of the same class, one run by `Update` and the other
 * by `LateUpdate`. The methods that make a timer differ in the list they use and in the flags they
 * hand to `Create`, whose key they return. Starting, stopping, ending and `ClearTimer` go to both
 * lists, the update's first.
 */
#include "ui/framework/core/g_update_mgr.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"

namespace UI::UIGUpdate {

void GUpdateMgr::TryCreateGUpdateMgr() {
  if (!IU::gUpdateMgr) IU::gUpdateMgr = New<GUpdateMgr>();
}

void GUpdateMgr::AWake() {
  // The first manager to arrive keeps the slot. A later one does not replace it, so timers added
  // through `IU` stay reachable.
  if (!IU::gUpdateMgr) IU::gUpdateMgr = this;
}

void GUpdateMgr::StartUpdate() {
  updateCtrl->StartUpdate();
  laterUpdateCtrl->StartUpdate();
}

void GUpdateMgr::StopUpdate() {
  updateCtrl->StopUpdate();
  laterUpdateCtrl->StopUpdate();
}

void GUpdateMgr::EndRun() {
  updateCtrl->EndRun();
  laterUpdateCtrl->EndRun();
}

void GUpdateMgr::ClearTimer(const Any& key) {
  updateCtrl->ClearTimer(key);
  laterUpdateCtrl->ClearTimer(key);
}

void GUpdateMgr::Update() {
  // The screen is checked before the timers, so their callbacks run after the check.
  // `IU::InstMgrs` makes the screen manager after this one, so the slot can still be empty here.
  if (IU::screenMgr) IU::screenMgr->CheckScreenSize();
  updateCtrl->DoUpdate();
}

Any GUpdateMgr::DoOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  // The first flag chooses frames over seconds, the second a loop over a single run. The last is
  // `forceRun`: a timer that fires once cannot ask for it, so it waits for `StartUpdate`.
  return updateCtrl->Create(false, false, frequence, method, args, delay, cover, false);
}

Any GUpdateMgr::DoLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                       bool forceRun) {
  return updateCtrl->Create(false, true, frequence, method, args, delay, cover, forceRun);
}

Any GUpdateMgr::DoFrameOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  return updateCtrl->Create(true, false, frequence, method, args, delay, cover, false);
}

Any GUpdateMgr::DoFrameNext(const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  // `DoFrameNext(m, a, 0, c)` makes the same call as `DoFrameOnce(0, m, a, 0, c)`.
  return updateCtrl->Create(true, false, 0.f, method, args, delay, cover, false);
}

Any GUpdateMgr::DoFrameLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                            bool forceRun) {
  return updateCtrl->Create(true, true, frequence, method, args, delay, cover, forceRun);
}

void GUpdateMgr::ClearUpdateTimer(const Any& key) { updateCtrl->ClearTimer(key); }
void GUpdateMgr::ClearUpdateTimerFunc(const OnTimerEvent& method) { updateCtrl->ClearTimerFunc(method); }

void GUpdateMgr::LateUpdate() { laterUpdateCtrl->DoUpdate(); }

Any GUpdateMgr::DoLateOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  // The key belongs to the late list, so clear it with `ClearLateTimer` or `ClearTimer`.
  return laterUpdateCtrl->Create(false, false, frequence, method, args, delay, cover, false);
}

Any GUpdateMgr::DoLateLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                           bool forceRun) {
  return laterUpdateCtrl->Create(false, true, frequence, method, args, delay, cover, forceRun);
}

Any GUpdateMgr::DoLateFrameOnce(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  return laterUpdateCtrl->Create(true, false, frequence, method, args, delay, cover, false);
}

Any GUpdateMgr::DoLateFrameNext(const OnTimerEvent& method, const Any& args, float delay, bool cover) {
  return laterUpdateCtrl->Create(true, false, 0.f, method, args, delay, cover, false);
}

Any GUpdateMgr::DoLateFrameLoop(float frequence, const OnTimerEvent& method, const Any& args, float delay, bool cover,
                                bool forceRun) {
  return laterUpdateCtrl->Create(true, true, frequence, method, args, delay, cover, forceRun);
}

void GUpdateMgr::ClearLateTimer(const Any& key) { laterUpdateCtrl->ClearTimer(key); }
void GUpdateMgr::ClearLateTimerFunc(const OnTimerEvent& method) { laterUpdateCtrl->ClearTimerFunc(method); }

}  // namespace UI::UIGUpdate

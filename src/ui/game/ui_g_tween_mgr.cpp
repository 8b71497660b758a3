/*
 * Forwards tween target creation to the framework's factory, fixing the target type in the two
 * short forms so that callers pass only object, easing and key.
 */
#include "ui/game/ui_g_tween_mgr.h"

#include "ui/framework/tween/tween_obj_data.h"

using UI::UICtrl::Tween::TweenObjData;
using UI::UICtrl::Tween::TweenObjIndData;

Ref<TweenObjData> UIGTweenMgr::CreateTwObjData(const Type& type, const Ref<Object>& obj,
                                               UI::UICtrl::Tween::EEaseType easeType, const Any& key) {
  // The explicit TweenMgr qualifier bypasses virtual dispatch; an unqualified call would come back
  // to this override and recurse without end.
  return TweenMgr::CreateTwObjData(type, obj, easeType, key);
}

Ref<TweenObjData> UIGTweenMgr::CreateTwObjData(const Ref<Object>& obj, UI::UICtrl::Tween::EEaseType easeType,
                                               const Any& key) {
  return TweenMgr::CreateTwObjData(TypeOf<TweenObjData>(), obj, easeType, key);
}

Ref<TweenObjData> UIGTweenMgr::CreateTwObjIndData(const Ref<Object>& obj, UI::UICtrl::Tween::EEaseType easeType,
                                                  const Any& key) {
  return TweenMgr::CreateTwObjData(TypeOf<TweenObjIndData>(), obj, easeType, key);
}

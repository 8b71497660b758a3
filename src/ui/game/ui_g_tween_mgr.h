#pragma once

#include "ui/framework/tween/tween_mgr.h"

/// The game's tween manager: the framework's, with a factory for each kind of tween target, for scripts, which cannot
/// name a class as an argument.
class UIGTweenMgr : public UI::UICtrl::Tween::TweenMgr {
 public:
  using TweenMgr::CreateTwObjData;
  /// The framework's form, restated so that scripts keep it beside the game's.
  Ref<UI::UICtrl::Tween::TweenObjData> CreateTwObjData(const Type& type, const Ref<Object>& obj,
                                                       UI::UICtrl::Tween::EEaseType easeType, const Any& key) override;

  /// A pooled target with that easing and key; none for no object.
  virtual Ref<UI::UICtrl::Tween::TweenObjData> CreateTwObjData(const Ref<Object>& obj,
                                                               UI::UICtrl::Tween::EEaseType easeType, const Any& key);
  /// The same, of a target with its own time and end callback.
  virtual Ref<UI::UICtrl::Tween::TweenObjData> CreateTwObjIndData(const Ref<Object>& obj,
                                                                  UI::UICtrl::Tween::EEaseType easeType,
                                                                  const Any& key);
};

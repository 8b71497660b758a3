#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/component/component_base.h"
#include "ui/game/head_info/head_item_base.h"

class SceneObject;
class ScenePointMapping;
namespace UI::MUI {
class MDrawer;
class MUIBase;
}  // namespace UI::MUI

namespace HeadInfo {

/// A scene object's overhead items by key, drawn above its head every frame while `HeadInfoManager` lists it. A key
/// that is taken keeps its first item and value. Items leave only with the whole component, which gives them back to
/// their pools.
class HeadInfoComponent final : public PooledComponent<HeadInfoComponent> {
 public:
  static constexpr std::string_view CompName = "HeadInfo";

  /// Empties the items.
  void Added() override;
  /// Gives every item back, leaves the manager's list, then goes back to the pool.
  void Removed() override;

  /// None when the key is free.
  Ref<UI::DynDraw::DynItemBase> GetItem(const std::string& key) const;
  /// The item under the key, as it is; else a new one of kind `T` with that value.
  template <class T>
  NATIVE Ref<UI::DynDraw::DynItemBase> AddItem(const std::string& key, const std::string& value) {
    if (Ref<UI::DynDraw::DynItemBase> held = GetItem(key)) return held;
    return File(key, HeadItemBase::CreateHeadItem<T>(value));
  }
  /// `AddItem` for a kind given as a type.
  Ref<UI::DynDraw::DynItemBase> AddItem(const std::string& key, const std::string& value, const Type& type);
  Ref<UI::DynDraw::DynItemBase> AddText(const std::string& key, const std::string& text);
  Ref<UI::DynDraw::DynItemBase> AddImage(const std::string& key, const std::string& imgUrl);
  Ref<UI::DynDraw::DynItemBase> AddImage9P(const std::string& key, const std::string& imgUrl);
  virtual Ref<UI::DynDraw::DynItemBase> AddEffect(const std::string& key, const std::string& effectUrl);
  Ref<UI::DynDraw::DynItemBase> AddPlayerItem(const std::string& key);

  /// Shows or hides every item.
  void SetShow(bool isShow);
  /// Moves a text item under the text template's parent, or under "BottomTextCon"; other kinds stay.
  void SetParent(const std::string& key, bool isDefault);
  /// Projects the owner's head point into `mc` once and draws every item there, in the order they were added. A
  /// player's head point is its full height; any other object's is capped.
  void DrawerHeadItem(const Ref<UI::MUI::MDrawer>& drawer, const Ref<UI::MUI::MUIBase>& mc);
  /// The same with the frame's mapping of the main camera into the canvas, taken once for every component.
  NATIVE void DrawerHeadItem(const Ref<UI::MUI::MDrawer>& drawer, const ScenePointMapping& mapping);
  /// Asks for the memory that drawing reads, ahead of a pass over many components, in steps that each read only what
  /// the step before asked for: 0, the list of items and the owner; 1, the items.
  NATIVE void AskAhead(int step) const;
  /// The number of items.
  PROPERTY int itemCount() const { return static_cast<int>(m_itemDatas.size()); }

 private:
  Ref<UI::DynDraw::DynItemBase> File(const std::string& key, Ref<UI::DynDraw::DynItemBase> item);

  std::vector<std::pair<std::string, Ref<UI::DynDraw::DynItemBase>>> m_itemDatas;
  /// What the owner is, found once for each owner and not in every frame. Only compared, and used while it is held.
  struct OwnerKind {
    const Logic::Component::ComponentObject* owner = nullptr;
    SceneObject* object = nullptr;
    bool isPlayer = false;
  };
  OwnerKind m_ownerKind;
};

}  // namespace HeadInfo

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logic/component/component_base.h"
#include "ui/game/head_info/head_item_base.h"

class HeadInfoManager;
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
  /// The same with the frame's mapping of the main camera into the canvas, taken once for every component; `draw`
  /// numbers the manager's draws.
  NATIVE void DrawerHeadItem(const Ref<UI::MUI::MDrawer>& drawer, const ScenePointMapping& mapping, uint64_t draw = 0);
  /// Asks for the memory that drawing reads, ahead of a pass over many components, in steps that each read only what
  /// the step before asked for: 0, the list of items and the owner; 1, the items.
  NATIVE void AskAhead(int step) const;
  /// The number of items.
  PROPERTY int itemCount() const { return static_cast<int>(m_itemDatas.size()); }

  /// Makes the component a plate: a box on the canvas, from `left` to `right` and `bottom` to `top` of its head point's
  /// place, that the manager keeps clear of nearer plates. At each draw, once every head is placed, the plates are
  /// taken nearest the main camera first. One whose box overlaps those of nearer plates that show is tried once more,
  /// lifted to stand just above the highest of them: if that place is free and no higher than `kMostLift` heights of
  /// its box, the plate shows there, and its items are drawn raised by `plateLift`; otherwise, and wherever a control
  /// that plates keep out of meets its box, it is covered. A covered plate, or one that `plateHidden` hides, covers
  /// nothing. The manager lists the plates whose cover changed (`HeadInfoManager.changedPlates`), and the scripts
  /// decide what a covered plate looks like. A plate that has not been drawn yet takes no part. A second call only
  /// moves the box.
  void SetPlate(float left, float right, float bottom, float top);
  /// How many heights of its own box a plate may be lifted over the plates in front of it.
  static constexpr float kMostLift = 2.f;
  /// The room, in canvas units, between a lifted plate's box and the top of the box it stands above.
  static constexpr float kLiftGap = 2.f;
  /// Whether the last draw found a nearer plate that shows over this one's box, and no free place above it.
  PROPERTY bool plateCovered() const { return m_plate.covered; }
  /// How far up, in canvas units, the last draw lifted the plate to stand clear of the nearer ones: 0 for a plate in
  /// its own place, and for a covered one.
  PROPERTY float plateLift() const { return m_plate.lift; }
  /// Set by scripts when something else keeps the plate from showing, such as the scenery in front of its head: it
  /// then covers no plate behind it.
  PROPERTY bool plateHidden() const { return m_plate.hidden; }
  void set_plateHidden(bool hidden) { m_plate.hidden = hidden; }

 private:
  friend class ::HeadInfoManager;

  /// What the manager's uncluttering reads and writes, together in the component's memory.
  struct Plate {
    bool isPlate = false;
    bool covered = false;
    bool hidden = false;
    float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    /// Added to the height of every item at each draw.
    float lift = 0.f;
    /// The number of the manager's draw that last placed it, at `anchor`, `distance` from the main camera.
    uint64_t drawn = 0;
    Vector2 anchor;
    float distance = 0.f;
  };

  Ref<UI::DynDraw::DynItemBase> File(const std::string& key, Ref<UI::DynDraw::DynItemBase> item);
  /// Takes the lift that the manager found after this draw. When it differs from the one the items were drawn with,
  /// the items that move a widget of their own stand at the new height at once; those that drew quads this draw
  /// keep them there, and take the new lift at the next.
  void Lift(float lift);

  std::vector<std::pair<std::string, Ref<UI::DynDraw::DynItemBase>>> m_itemDatas;
  /// What the owner is, found once for each owner and not in every frame. Only compared, and used while it is held.
  struct OwnerKind {
    const Logic::Component::ComponentObject* owner = nullptr;
    SceneObject* object = nullptr;
    bool isPlayer = false;
  };
  OwnerKind m_ownerKind;
  Plate m_plate;
};

}  // namespace HeadInfo

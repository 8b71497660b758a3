#pragma once

#include <string>
#include <vector>

#include "base/math/geometry.h"
#include "base/object.h"
#include "base/ref.h"
#include "ui/framework/core/obj_pool.h"

namespace UI::MUI {
class MDrawer;
class MImage;
class MText;
class MUIBase;
}  // namespace UI::MUI
namespace UI::UIRes {
class ResData;
}
namespace UI::UControl::FAnimation {
class FAniCtrl;
}

namespace UI::DynDraw {

/// A small pooled display item that follows an anchor point inside a UI canvas: each draw puts it at the anchor plus
/// its own offset. UI items move a widget of their own; drawn items write quads into a shared drawer.
///
/// Its life: taken from a pool (or constructed, shown), `Init` with the text and image templates, `SetValue`, then
/// one `DrawItem` a frame. Given back, `ResetData` clears the value, offset, position and show flag and parks any
/// widget; `GiveUp`, when the pool drops it, disposes the widget.
class DynItemBase : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  /// Far outside any canvas: where a hidden UI item's widget waits, still active.
  static constexpr Vector3 kParkingPoint{10000.f, 1000.f, 0.f};

  /// Called once after the item is taken, with the templates it may clone. Nothing here.
  virtual void Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img);
  /// The item's value: a UI resource url, or a text item's text.
  virtual void SetValue(const std::string& value);

  PROPERTY virtual bool IsShow() const { return m_IsShow; }
  virtual void set_IsShow(bool value) { m_IsShow = value; }
  PROPERTY virtual Vector2 Offset() const { return m_Offset; }
  virtual void set_Offset(const Vector2& value) { m_Offset = value; }
  /// Degrees.
  PROPERTY virtual float rotateAngle() const { return m_rotateAngle; }
  virtual void set_rotateAngle(float value) { m_rotateAngle = value; }
  PROPERTY virtual const std::string& itemUrl() const { return m_ItemUrl; }
  PROPERTY virtual bool isUiItem() const { return false; }
  /// Where the last draw put it: anchor plus offset, in the canvas's local units.
  PROPERTY const Vector2& Pos() const { return m_Pos; }
  /// The same place as two numbers, for scripts that read many items each frame and would make a vector for each.
  void GetPosXY(OUT float& x, OUT float& y) const;
  PROPERTY const Vector2& Size() const { return m_Size; }
  /// The value's resource record; none for an empty url or one without a resource name. Nothing is loaded.
  PROPERTY Ref<UIRes::ResData> resData() const { return m_resData; }

  /// Stores the url and looks up its resource record.
  virtual void SetItemUrl(const std::string& url);
  /// Stores the size when either value differs.
  virtual void SetSize(float w, float h);
  /// Anchor plus offset; the item has a place from then on.
  void SetPos(float x, float y);
  /// Places the item at the anchor (x, y); drawn items add their quads to `drawer`.
  virtual void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y);
  /// Only text items move to another parent.
  virtual void SetParent(const Ref<MUI::MUIBase>& parent, bool worldPositionStays);

  /// Back to the pool: no value, no offset, at the origin with no place yet, hidden. The size stays.
  void ResetData() override;
  void GiveUp() override;

  /// How many widgets UI items have cloned from their templates since the start: once pools are warm, it stays put.
  PROPERTY static int ClonedWidgets() { return s_clonedWidgets; }

 protected:
  /// A copy of the template right after it, under the same parent, so that the clones of one template stay together
  /// and below those of the templates after it.
  static Ref<MUI::MUIBase> CloneTemplate(MUI::MUIBase& uiTemplate);
  /// The error of an item whose template is missing, naming the item's kind.
  void LogMissingTemplate() const;
  /// The widget's local position: the last draw's, or the parking point. Written only when it changes, so that an
  /// item that stands still costs the canvas nothing.
  static void PlaceWidget(MUI::MUIBase& widget, bool parked, const Vector2& pos);

  bool m_IsShow = true;
  Vector2 m_Offset;
  Vector2 m_Pos;
  /// Whether a draw has put it at an anchor since it was made or taken: until then its position is nobody's place,
  /// and a widget shown there would stand at the canvas's origin for a frame, far from its owner.
  bool m_placed = false;
  Vector2 m_Size;
  std::string m_ItemUrl;
  Ref<UIRes::ResData> m_resData;
  float m_rotateAngle = 0.f;

 private:
  static inline int s_clonedWidgets = 0;
};

/// The drawn family: items that own no widget and write quads into a drawer each frame.
class DynDwItemBase : public DynItemBase {
 protected:
  /// Keeps a frame animation going: finds its data again while it is missing (the resource may have arrived since),
  /// starts it looping for ever from the first frame when it is not playing, then advances it when its frame is due.
  /// False without a player.
  static bool StepAnimation(UControl::FAnimation::FAniCtrl* player, const std::string& url);
  /// The player's current frame as quads at `at`; nothing without a frame.
  static void AddFrame(MUI::MDrawer& drawer, const UControl::FAnimation::FAniCtrl& player, const Vector2& at);
};

}  // namespace UI::DynDraw

#pragma once

#include <vector>

#include "base/any.h"
#include "base/list.h"
#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/graphic/drawer_data.h"
#include "ui/framework/graphic/u_drawer.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/graphic/m_image.h"

namespace UI::MUI {

/// Draws any number of quads cut from one texture as one mesh, through the `UDrawer` on its node. A frame is
/// `StartDraw`, any number of `AddItem`, then `EndDraw`. Corners go lower left, upper left, upper right, lower right,
/// in the drawer's space in pixels.
class MDrawer : public MRawImage {
 public:
  MDrawer() : MRawImage(UiTypeEnmu::drawer) { SetCanBeQuickFound(true); }

  PROPERTY virtual Ref<UControl::UDrawer> uDrawer() const { return m_uDrawer.Lock(); }
  /// How many items a clear keeps attached for the next frames.
  PROPERTY virtual int itemNumWhenClear() const;
  virtual void set_itemNumWhenClear(int value);

  virtual Ref<UControl::DrawerItem> GetNextItem();
  virtual void ClearData();
  virtual void Repaint();
  virtual void StartDraw();
  virtual void EndDraw();
  /// Called once a skin has loaded; drawers that keep their own content draw it again here.
  virtual void DrawCacheItems();
  /// The sprite's atlas coordinates at the record's corners; a sprite still loading gives zero coordinates.
  virtual void AddItem(const Ref<UControl::DrawerData>& drawerData);
  /// The loaded sprite at its own size, its pivot at (`posX`, `posY`), turned about that point by `angle` degrees.
  virtual void AddItem(const Ref<UIRes::SpriteData>& spriteData, float posX, float posY, float angle);
  /// One quad for each four positions that both lists hold.
  void AddItem(const Ref<List<Vector2>>& posList, const Ref<List<Vector2>>& uvList);
  void AddItem(const Ref<List<Vector2>>& posList, const Ref<List<Vector2>>& uvList, const Vector2& offPos);

  void Release() override;

 protected:
  using MRawImage::MRawImage;

  void OnAwake() override;
  /// Tells the parents and redraws the kept content, in place of the graphic's own handling.
  void OnSkinLoaded() override;

 private:
  UControl::UDrawer& Drawer() const;

  STORED Weak<UControl::UDrawer> m_uDrawer;
};

/// Lets many contributors draw into shared drawers. Quads are filed under a drawer flag (one clone of the template
/// drawer each) and, within it, under a painter whose quads are replaced as a whole. Each changed flag is drawn again
/// once, in the next late pass of the UI timers. Flags and painters are held weakly: a gone one draws nothing more.
class MDrawerGroup : public MCon {
 public:
  MDrawerGroup() : MCon(UiTypeEnmu::drawergroup) {}

  virtual void AddDrawerData(const Any& drawerFlag, const Any& painter, const Ref<UIRes::SpriteData>& sd,
                             const Vector2& pos1, const Vector2& pos2, const Vector2& pos3, const Vector2& pos4);
  virtual void ClearDrawerData(const Any& drawerFlag, const Any& painter);
  virtual void SetFlagDirty(const Any& drawerFlag);
  virtual void DoLateUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);

  /// The clone that draws a flag, once it has been drawn.
  NATIVE Ref<MDrawer> DrawerOf(const Any& drawerFlag);

  void Release() override;

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  using PainterList = List<Ref<UControl::DrawerData>>;
  /// A flag or painter: a value, or an object held weakly.
  class Key {
   public:
    explicit Key(const Any& value);
    bool Is(const Any& value) const;
    bool Is(const Key& other) const;
    /// An object key whose object is gone.
    bool Gone() const { return m_isObject && !m_object; }

   private:
    Any m_value;
    Weak<Object> m_object;
    bool m_isObject = false;
  };
  struct Painter {
    Key key;
    Ref<PainterList> list;
  };
  struct Flag {
    Key key;
    std::vector<Painter> painters;
    Weak<MDrawer> drawer;
  };

  static UICtrl::ObjPool::ObjCon<PainterList>& m_ddList();
  static bool IsNone(const Any& value) {
    return value.empty() || (value.kind() == Any::Kind::Object && !value.object());
  }
  Flag* FindFlag(const Any& drawerFlag);
  UIGUpdate::OnTimerEvent RedrawCallback() { return {this, &MDrawerGroup::DoLateUpdate}; }
  void Redraw(Flag& flag);
  static void GiveBack(Painter& painter);

  STORED Weak<MDrawer> m_drawerTemplate;
  std::vector<Flag> m_flags;
  std::vector<Key> m_dirtyDrawers;
  bool m_loggedNoTemplate = false;
};

}  // namespace UI::MUI

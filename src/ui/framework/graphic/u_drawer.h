#pragma once

#include <vector>

#include "ui/framework/graphic/drawer_data.h"
#include "ui/framework/graphic/u_raw_image.h"

namespace UI::UControl {

/// Draws many quads of one atlas (its texture) in a single mesh, two triangles a quad. Its widget drives a pass as
/// `ClearData`, one `GetNextItem` filled per quad, then `Repaint`. Items stay in its list between passes: a clear keeps
/// the first `itemNumWhenClear` of them, reset, so a drawer that draws about as many quads each time takes nothing from
/// the pool once it has them.
class UDrawer : public URawImage {
 public:
  /// Items handed out since the last clear; only these are drawn.
  PROPERTY virtual int itemNum() const { return m_itemNum; }
  /// Draws nothing at the next rebuild; the items keep their data.
  virtual void ResetItemNum();
  /// How many items a clear keeps rather than gives back to the pool.
  PROPERTY virtual int itemNumWhenClear() const { return m_itemNumWhenClear; }
  virtual void set_itemNumWhenClear(int value) { m_itemNumWhenClear = value; }

  /// The next item to fill: a kept one, or one from the pool appended to the list.
  virtual Ref<DrawerItem> GetNextItem();
  /// Resets the items it keeps, gives the others back to the pool, and starts a pass.
  virtual void ClearData();
  /// Rebuilds the mesh before the next frame is drawn.
  void Repaint();
  /// Forgets its items without giving them back, when its widget is released.
  virtual void Release();

  /// All items, drawn or not.
  NATIVE const std::vector<Ref<DrawerItem>>& items() const { return m_items; }

 protected:
  /// The first `itemNum` items as quads in list order, with the colour of the drawer and their own atlas coordinates.
  /// With none, four vertices at the origin and no triangle.
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override;
  void DropReferences() override;

 private:
  std::vector<Ref<DrawerItem>> m_items;
  int m_itemNum = 0;
  int m_itemNumWhenClear = 0;
};

}  // namespace UI::UControl

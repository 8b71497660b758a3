#pragma once

#include "ui/game/head_info/dyn_item_base.h"

namespace HeadInfo {

/// An overhead frame animation. It draws not into the drawer it is handed but into a drawer of its own effect bundle,
/// so that all effects of one atlas share one mesh: the first such item of a bundle clones the parent widget of the
/// manager's drawer next to itself and skins the clone's drawer with the effect. Bundle drawers live for the run.
class HeadDynEftDwItem : public UI::DynDraw::DynDwItemBase {
 public:
  HeadDynEftDwItem();

  PROPERTY Ref<UI::UControl::FAnimation::FAniCtrl> aniCtrl() const { return m_aniCtrl; }
  /// The drawer of this item's bundle, once found.
  PROPERTY Ref<UI::MUI::MDrawer> drawer() const { return m_Drawer.Lock(); }

  /// A new value first empties the old bundle's drawer at once (its other effects come back at the next frame), then
  /// finds the cached animation, timed from each change so that a stall does not make it catch up.
  void SetItemUrl(const std::string& url) override;
  void DrawItem(const Ref<UI::MUI::MDrawer>& drawer, float x, float y) override;
  /// The drawer of the url's bundle, made when the bundle has none; none for an empty url or before the first draw.
  Ref<UI::MUI::MDrawer> TryGetDrawer(const std::string& url);
  /// Forgets the player; the item draws nothing from then on.
  void GiveUp() override;

  /// Clears, and repaints, every bundle drawer.
  static void DrawersStart();
  static void DrawersEnd();

 private:
  Ref<UI::UControl::FAnimation::FAniCtrl> m_aniCtrl;
  Weak<UI::MUI::MDrawer> m_Drawer;
  Weak<UI::MUI::MDrawer> m_DrawerBase;
};

}  // namespace HeadInfo

#pragma once

#include "base/list.h"
#include "ui/game/head_info/dyn_item_base.h"

namespace UI::UIRes {
class SpriteData;
}

namespace UI::DynDraw {

/// A sprite drawn as one quad of its own size, placed by its pivot and turned about it. The size is ignored.
class DynImgDwItem : public DynDwItemBase {
 public:
  void SetItemUrl(const std::string& url) override;
  /// Nothing while hidden, without a value, or while the sprite is not ready.
  void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) override;
  void ResetData() override;

 protected:
  Ref<UIRes::SpriteData> m_spriteData;
};

/// A 9-slice sprite drawn as nine quads over a rectangle that extends right and up from the item's position; rotation
/// is ignored. The geometry is built again only after a new size or a new value, into two lists that are kept. It draws
/// nothing while its size is zero, which is how a new bar and a reused one start.
class DynImg9PDwItem : public DynImgDwItem {
 public:
  /// Nothing when both equal the stored size.
  void SetSize(float w, float h) override;
  /// A new sprite needs its own texture coordinates, so a new value builds the geometry again too, once there is a
  /// size to build it for.
  void SetItemUrl(const std::string& url) override;
  void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) override;
  /// Also forgets the size, so a reused item waits for one as a new one does.
  void ResetData() override;
  void GiveUp() override;

 private:
  bool RebuildGeometry();

  Ref<List<Vector2>> m_UVList;
  Ref<List<Vector2>> m_PosList;
  bool m_sizeChange = false;
};

/// A frame animation drawn as quads, looping for ever.
class DynEftDwItem : public DynDwItemBase {
 public:
  DynEftDwItem();

  PROPERTY Ref<UControl::FAnimation::FAniCtrl> aniCtrl() const { return m_aniCtrl; }
  /// Also finds the cached animation of the url.
  void SetItemUrl(const std::string& url) override;
  void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) override;
  /// Forgets the player; the item draws nothing from then on.
  void GiveUp() override;

 private:
  Ref<UControl::FAnimation::FAniCtrl> m_aniCtrl;
};

}  // namespace UI::DynDraw

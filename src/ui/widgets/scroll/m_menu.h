#pragma once

#include <string>
#include <vector>

#include "ui/widgets/scroll/list_layout.h"

namespace UI::MUI {

/// A fixed item container: it sizes itself to `itemNum` items in lines of `staticNum` and keeps one entry per item
/// slot, entry i showing data index i. The last line is always full, so up to `staticNum` - 1 entries past `itemNum`
/// exist and are reported like the others. Freed entries are kept for reuse up to `maxCacheItemNum` and disposed
/// beyond it.
class MMenu : public MCon {
 public:
  using Direction = MList::Direction;
  using Axis = MList::Axis;
  static constexpr const char* MenuUiCfgTag = "MenuCfgs";

  MMenu();

  /// Writes clamp at 0 and refresh when the value changed.
  PROPERTY virtual int itemNum() const { return m_itemNum; }
  virtual void set_itemNum(int value);
  /// Set in the menu's template.
  PROPERTY virtual int staticNum() const { return m_staticNum; }
  PROPERTY virtual int visibleItemNum() const { return static_cast<int>(m_viewItems.size()); }
  PROPERTY virtual int maxCacheItemNum() const { return m_maxCacheItemNum; }
  virtual void set_maxCacheItemNum(int value) { m_maxCacheItemNum = value; }
  /// Always 0: every entry is live.
  PROPERTY virtual int viewStartIndex() const { return 0; }
  PROPERTY virtual float itemWidth();
  PROPERTY virtual float itemHeight();

  NATIVE virtual Ref<MListItem> CreateItem(const Ref<MListItem>& part, const Ref<MListItem>& tp);
  NATIVE virtual Ref<MListEntry> GetFreeItemList();
  NATIVE virtual void FreeItemList(const Ref<MListEntry>& entry);
  /// Sizes the menu for the items and rebinds every entry.
  NATIVE virtual void RefreshItemNum();
  NATIVE virtual void UpdateItems(bool forceUpdate);
  NATIVE virtual bool SetItemIndex(const Ref<MListItem>& part, int index, int subIndex, bool forceUpdate);

  /// The entry at that position (= data index), or none.
  virtual Ref<MListEntry> GetItems(int position);
  virtual Ref<MListItem> GetItem(int position, int subIndex);
  virtual Ref<MListEntry> GetVisibleItems(int position);
  virtual Ref<MListItem> GetVisibleItem(int position, int subIndex);
  virtual std::string GetmItemTpsName(int subIndex);
  /// Every item is in view already: nothing to do.
  virtual void SetIndexVisible(int index);

  /// These take effect at the next refresh.
  PROPERTY virtual bool itemDepthIncrease() const { return m_itemDepthIncrease; }
  virtual void set_itemDepthIncrease(bool value) { m_itemDepthIncrease = value; }
  PROPERTY virtual Direction direction() const { return m_direction; }
  virtual void set_direction(Direction value) { m_direction = value; }
  PROPERTY virtual int directionNum() const { return static_cast<int>(m_direction); }
  virtual void set_directionNum(int value) { set_direction(ListLayout::DirectionOf(value)); }
  PROPERTY virtual Axis axis() const { return ListLayout::AxisOf(m_direction); }
  PROPERTY virtual int axisNum() const { return static_cast<int>(axis()); }

  /// Set in the menu's template.
  STORED int m_staticNum = 1;
  STORED Weak<MListItem> m_itemTemplate;
  STORED std::vector<Weak<MListItem>> m_itemTps;

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  ListLayout::Placement PlacementNow();

  STORED Direction m_direction = Direction::TopToBottom;
  STORED int m_itemNum = 0;
  STORED bool m_itemDepthIncrease = true;
  STORED int m_maxCacheItemNum = 16;
  std::vector<Ref<MListEntry>> m_viewItems;
  std::vector<Ref<MListEntry>> m_freeItems;
  uint32_t m_passSerial = 0;
};

}  // namespace UI::MUI

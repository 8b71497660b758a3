#pragma once

#include <string>
#include <vector>

#include "ui/widgets/scroll/m_list_item.h"
#include "ui/widgets/scroll/m_scroll_view.h"

namespace UI::MUI {

namespace ListLayout {
struct Placement;
}

/// A scroll view that shows `itemNum` data items in lines of `staticNum`, keeping live only the entries that can be
/// seen plus one line. An entry holds one clone of every item template. As the content scrolls the live entries turn
/// round so that each data index keeps its entry while it stays in range; only entries whose index changed are rebound,
/// and each rebound entry is reported with `ItemIndexChange`, whose listeners fill it. Freed entries wait, hidden and
/// without skins, for reuse until the list is released.
///
/// The live range is current before any event of a pass is raised; a listener that changes the list (sets `itemNum`,
/// say) runs a pass of its own, which ends the one that raised the event.
class MList : public MScrollView {
 public:
  /// The way items follow each other, and the axis along which the list scrolls. Menus use the same.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  static constexpr const char* ListUiCfgTag = "ListCfgs";

  MList();

  /// Writes clamp at 0 and refresh when the value changed.
  PROPERTY virtual int itemNum() const { return m_itemNum; }
  virtual void set_itemNum(int value);
  /// Items a line; 0 keeps no entries.
  PROPERTY virtual int staticNum() const { return m_staticNum; }
  virtual void set_staticNum(int value);
  PROPERTY virtual int visibleItemNum() const { return static_cast<int>(m_viewItems.size()); }
  PROPERTY virtual int viewStartIndex() const { return m_viewStartIndex; }
  PROPERTY virtual float itemWidth();
  PROPERTY virtual float itemHeight();
  NATIVE virtual float itemStepX() { return itemWidth() + m_spacingX; }
  NATIVE virtual float itemStepY() { return itemHeight() + m_spacingY; }
  PROPERTY virtual float paddingLeft() const { return m_paddingLeft; }
  virtual void set_paddingLeft(float value) { Change(m_paddingLeft, value); }
  PROPERTY virtual float paddingRight() const { return m_paddingRight; }
  virtual void set_paddingRight(float value) { Change(m_paddingRight, value); }
  PROPERTY virtual float paddingTop() const { return m_paddingTop; }
  virtual void set_paddingTop(float value) { Change(m_paddingTop, value); }
  PROPERTY virtual float paddingBottom() const { return m_paddingBottom; }
  virtual void set_paddingBottom(float value) { Change(m_paddingBottom, value); }
  PROPERTY virtual float spacingX() const { return m_spacingX; }
  virtual void set_spacingX(float value) { Change(m_spacingX, value); }
  PROPERTY virtual float spacingY() const { return m_spacingY; }
  virtual void set_spacingY(float value) { Change(m_spacingY, value); }

  /// These take effect at the next refresh.
  PROPERTY virtual bool itemDepthIncrease() const { return m_itemDepthIncrease; }
  virtual void set_itemDepthIncrease(bool value) { m_itemDepthIncrease = value; }
  PROPERTY virtual Direction direction() const { return m_direction; }
  virtual void set_direction(Direction value) { m_direction = value; }
  /// 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
  PROPERTY virtual int directionNum() const { return static_cast<int>(m_direction); }
  virtual void set_directionNum(int value);
  PROPERTY virtual Axis axis() const;
  PROPERTY virtual int axisNum() const { return static_cast<int>(axis()); }

  /// The live entry showing that data index, or none.
  virtual Ref<MListEntry> GetItems(int index);
  /// That part of that entry, or none.
  virtual Ref<MListItem> GetItem(int index, int subIndex);
  /// By position among the live entries, 0 the first.
  virtual Ref<MListEntry> GetVisibleItems(int position);
  virtual Ref<MListItem> GetVisibleItem(int position, int subIndex);
  virtual std::string GetmItemTpsName(int subIndex);
  virtual Ref<UiEvent::UiItemEvtData> GetItemEvtData(int position);
  virtual int GetItemEvtDataCount();

  /// Scrolls so that item `index` is in view, its leading edge at the view's when it was not, and refreshes.
  virtual void SetIndexVisible(int index);
  /// Runs the scroll handler by hand.
  virtual void OnRefreshScrollRect(Engine::Vector2 position);
  /// An item pass, then the scroll view's relay.
  NATIVE void OnScrollRectChange(Engine::Vector2 position) override;

  NATIVE virtual Ref<MListItem> CreateItem(const Ref<MListItem>& tp);
  NATIVE virtual Ref<MListEntry> GetFreeItemList();
  NATIVE virtual void FreeItemList(const Ref<MListEntry>& entry);
  /// Sizes the content for the items and rebinds every live entry.
  NATIVE virtual void RefreshItemNum();
  /// One item pass; `forceUpdate` rebinds every live entry.
  NATIVE virtual void UpdateItems(bool forceUpdate);
  NATIVE virtual bool SetItemIndex(const Ref<MListItem>& part, int index, int subIndex, bool forceUpdate);

  /// Disposes the freed entries, then releases the scroll view.
  void Release() override;

  /// Item event records for the scripts; the list only empties it, at the start of each item pass.
  Ref<List<Ref<UiEvent::UiItemEvtData>>> m_needFreshItems = New<List<Ref<UiEvent::UiItemEvtData>>>();

  /// Set in the list's template.
  STORED bool m_autoSize = false;
  STORED Weak<MListItem> m_itemTemplate;
  STORED std::vector<Weak<MListItem>> m_itemTps;

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  struct Range {
    int start = 0;
    int count = 0;
  };
  void Change(float& field, float value);
  ListLayout::Placement PlacementNow();
  /// The live range for the present scroll position.
  Range LiveRange();
  /// Distance scrolled along the main axis and the leading padding, for the direction.
  float ScrolledDistance();
  float LeadingPadding() const;
  void RotateTo(int start);

  STORED Direction m_direction = Direction::TopToBottom;
  STORED int m_staticNum = 1;
  STORED int m_itemNum = 0;
  STORED bool m_itemDepthIncrease = true;
  int m_viewStartIndex = 0;
  int m_viewEndIndex = 0;
  std::vector<Ref<MListEntry>> m_viewItems;
  std::vector<Ref<MListEntry>> m_stackItems;
  STORED float m_paddingLeft = 0, m_paddingRight = 0, m_paddingTop = 0, m_paddingBottom = 0;
  STORED float m_spacingX = 0, m_spacingY = 0;
  /// Raised by each pass, so that a pass can tell that a listener ran another.
  uint32_t m_passSerial = 0;
};

}  // namespace UI::MUI

/*
 * Shows a long list with only enough entries to fill the view, moving them to new data indexes as
 * it scrolls. A changed count or measure goes through `RefreshItemNum`, which sizes the content
 * and forces a pass of `UpdateItems`; scrolling runs an unforced pass. A pass takes the window
 * from `LiveRange`, resizes and rotates `m_viewItems`, then binds it, so that position i stands
 * for data index `m_viewStartIndex` + i. Entries no longer needed wait in `m_stackItems` for
 * reuse. Listeners may start another pass or release the list midway, which `m_passSerial` and
 * `isReleased` reveal.
 */
#include "ui/widgets/scroll/m_list.h"

#include "ui/widgets/scroll/list_layout.h"

#include <algorithm>
#include <cmath>

namespace UI::MUI {

using ListLayout::Axis;
using ListLayout::Direction;
using UiEvent::UiEvtEnum;

namespace {
// An enum class can hold numbers that name no enumerator, so the range is tested before a
// direction is relied on.
bool IsKnown(Direction direction) {
  return static_cast<int>(direction) >= 0 && static_cast<int>(direction) <= static_cast<int>(Direction::TopToBottom);
}
}  // namespace

MList::MList() : MScrollView(UiTypeEnmu::list, ListUiCfgTag) { SetCanBeQuickFound(true); }

void MList::set_itemNum(int value) {
  // Clamped before the comparison, so a negative value on an empty list causes no pass.
  value = std::max(value, 0);
  if (value == m_itemNum) return;
  m_itemNum = value;
  RefreshItemNum();
}

void MList::set_staticNum(int value) {
  value = std::max(value, 0);
  if (value == m_staticNum) return;
  m_staticNum = value;
  RefreshItemNum();
}

void MList::Change(float& field, float value) {
  if (value == field) return;
  field = value;
  RefreshItemNum();
}

// `DirectionOf` throws for a number out of range before the setter runs, so the old direction
// stays.
void MList::set_directionNum(int value) { set_direction(ListLayout::DirectionOf(value)); }

Axis MList::axis() const { return ListLayout::AxisOf(m_direction); }

float MList::itemWidth() { return ListLayout::TemplateSize(m_itemTemplate).x; }

float MList::itemHeight() { return ListLayout::TemplateSize(m_itemTemplate).y; }

// The values are matched to the fields of `Placement` by position. The paddings are all floats, so
// swapping two of them would still compile.
ListLayout::Placement MList::PlacementNow() {
  return {m_direction,  m_staticNum,     {itemStepX(), itemStepY()}, m_paddingLeft, m_paddingRight,
          m_paddingTop, m_paddingBottom, m_itemDepthIncrease};
}

// ----- Lookups

Ref<MListEntry> MList::GetItems(int index) { return GetVisibleItems(index - m_viewStartIndex); }

// With a window starting at 6, item 8 is at position 2. An index outside the window gives null,
// even if the data has such an item.
Ref<MListItem> MList::GetItem(int index, int subIndex) { return GetVisibleItem(index - m_viewStartIndex, subIndex); }

Ref<MListEntry> MList::GetVisibleItems(int position) {
  // Bounded by the live list too, which a listener may have shrunk.
  const int live = std::min(static_cast<int>(m_viewItems.size()), m_viewEndIndex - m_viewStartIndex);
  return position >= 0 && position < live ? m_viewItems[position] : nullptr;
}

Ref<MListItem> MList::GetVisibleItem(int position, int subIndex) {
  const Ref<MListEntry> entry = GetVisibleItems(position);
  return entry && subIndex >= 0 && subIndex < entry->Count() ? entry->At(subIndex) : nullptr;
}

std::string MList::GetmItemTpsName(int subIndex) { return ListLayout::TemplateName(m_itemTps, subIndex); }

Ref<UiEvent::UiItemEvtData> MList::GetItemEvtData(int position) {
  return m_needFreshItems && position >= 0 && position < m_needFreshItems->Count() ? m_needFreshItems->At(position)
                                                                                   : nullptr;
}

int MList::GetItemEvtDataCount() { return m_needFreshItems ? m_needFreshItems->Count() : 0; }

// ----- Entries

Ref<MListItem> MList::CreateItem(const Ref<MListItem>& tp) { return ListLayout::CloneItem(tp); }

// Takes the entry freed last, or clones a new one from the templates. The index is reset because
// `FreeItemList` released the part's resources: an entry freed as item 5 and reused for item 5
// would otherwise count as unchanged, and no `ItemIndexChange` would be raised for it.
Ref<MListEntry> MList::GetFreeItemList() {
  if (!m_stackItems.empty()) {
    Ref<MListEntry> entry = std::move(m_stackItems.back());
    m_stackItems.pop_back();
    for (const Ref<MListItem>& part : *entry) {
      if (!part) continue;
      part->set_visible(true);
      part->itemIndex = -1;
    }
    return entry;
  }
  const Ref<MListEntry> entry = New<MListEntry>();
  entry->items().reserve(m_itemTps.size());
  // One part per template, in the same order, so that a sub index means the same in both lists. A
  // template that is gone leaves a null part holding its place, which is why loops over an entry
  // test for null.
  for (const Weak<MListItem>& tp : m_itemTps) entry->Add(CreateItem(tp.Lock()));
  return entry;
}

// Hides the parts but does not dispose them. They keep their last index while they wait;
// `GetFreeItemList` clears it.
void MList::FreeItemList(const Ref<MListEntry>& entry) {
  if (!entry) return;
  for (const Ref<MListItem>& part : *entry) {
    if (!part) continue;
    part->ReleaseRes();
    part->set_visible(false);
  }
  m_stackItems.push_back(entry);
}

// ----- Passes

void MList::RefreshItemNum() {
  const int lines = ListLayout::LinesFor(m_itemNum, m_staticNum);
  const int across = m_staticNum;
  // Gaps stand only between items: 3 items of 100 with spacing 10 take 320, and no items take 0
  // rather than -10.
  const auto extent = [](float item, int count, float spacing) {
    return item * count + spacing * std::max(count - 1, 0);
  };
  const bool vertical = axis() == Axis::Vertical;
  const Engine::Vector2 size{
      m_paddingLeft + extent(itemWidth(), vertical ? across : lines, m_spacingX) + m_paddingRight,
      m_paddingTop + extent(itemHeight(), vertical ? lines : across, m_spacingY) + m_paddingBottom};
  if (const Ref<Engine::RectTransform>& content = Control().content()) {
    content->set_sizeDelta(size);
    if (m_autoSize) set_size(size);
  }
  // Forced, because a new padding, spacing or line length moves items whose index has not changed.
  UpdateItems(true);
}

// The space before the first line, on the side where the direction starts.
float MList::LeadingPadding() const {
  switch (m_direction) {
    case Direction::LeftToRight:
      return m_paddingLeft;
    case Direction::RightToLeft:
      return m_paddingRight;
    case Direction::BottomToTop:
      return m_paddingBottom;
    case Direction::TopToBottom:
      return m_paddingTop;
  }
  return 0.f;
}

// How far the view has moved past the content's starting edge, with signs chosen so that scrolling
// onward counts as positive. `SetIndexVisible` uses the same signs for its offset, so the two must
// change together.
float MList::ScrolledDistance() {
  switch (m_direction) {
    case Direction::LeftToRight:
      return -contentOffLeft();
    case Direction::RightToLeft:
      return contentOffRight();
    case Direction::BottomToTop:
      return -contentOffBotton();
    case Direction::TopToBottom:
      return contentOffTop();
  }
  return 0.f;
}

// Gives the first data index and the number of entries to keep. With a step of 100, a view of 250,
// 3 a line and 30 items, 3 lines fit and one is added, making 12 entries. Scrolled by 420 with a
// leading padding of 20, the first line is 4 and the window starts at 12.
MList::Range MList::LiveRange() {
  int firstLine = 0, visibleLines = 0;
  if (IsKnown(m_direction)) {
    const bool vertical = axis() == Axis::Vertical;
    const float step = vertical ? itemStepY() : itemStepX();
    // Without a step no line can be placed: the list then keeps no entries.
    if (!(step > 0.f) || !std::isfinite(step)) return {};
    firstLine = ListLayout::WholeCount(std::floor(std::max(ScrolledDistance() - LeadingPadding(), 0.f) / step));
    // The whole view: the paddings scroll away with the content, so a view can show lines where they were.
    visibleLines = ListLayout::CeilCount((vertical ? viewHeight() : viewWidth()) / step);
  }
  // The extra line covers a view that cuts through both its first and last line. The product is
  // taken in 64 bits because a large `m_staticNum` times the line count can exceed an int.
  const int64_t liveCount = int64_t{m_staticNum} * (visibleLines + 1);
  if (m_itemNum <= liveCount) return {0, m_itemNum};
  const int live = static_cast<int>(liveCount);
  // Near the end the start is held back so the window stays within the data: with 30 items and 12
  // entries it never passes 18.
  return {static_cast<int>(std::min(int64_t{m_staticNum} * firstLine, int64_t{m_itemNum} - live)), live};
}

// Turns the entries so that those still in the window keep their data index, which lets an
// unforced pass skip them. Going from 10 to 12 with 5 entries turns by 2: the entries of 10 and 11
// move to the end and become 15 and 16.
void MList::RotateTo(int start) {
  const int count = static_cast<int>(m_viewItems.size());
  if (count == 0) {
    m_viewStartIndex = 0;
    return;
  }
  // Turning by the distance, modulo the count, is the same as moving one entry at a time from end to end.
  const int64_t distance = int64_t{start} - m_viewStartIndex;
  // The remainder of a negative distance is negative, so the count is added: going back by 1 with
  // 5 entries gives (-1 + 5) % 5 = 4, which brings the last entry to the front.
  const int turn = static_cast<int>((distance % count + count) % count);
  if (turn != 0) std::rotate(m_viewItems.begin(), m_viewItems.begin() + turn, m_viewItems.end());
  m_viewStartIndex = start;
}

void MList::UpdateItems(bool forceUpdate) {
  // Listeners called below may drop the last outside reference; this one keeps the object valid
  // until the pass returns.
  const Ref<MList> alive(this);
  const uint32_t pass = ++m_passSerial;
  const Range range = LiveRange();
  const bool resized = ListLayout::ResizeEntries(*this, m_viewItems, range.count);
  RotateTo(range.start);
  // Set before the event is sent, so that a listener looking up items finds a window that matches
  // the live list.
  m_viewEndIndex = m_viewStartIndex + static_cast<int>(m_viewItems.size());
  if (resized) {
    DispatchEvent(UiEvtEnum::ItemNumChange, false);
    if (pass != m_passSerial || isReleased()) return;  // a listener's pass has brought the list up to date
  }
  if (m_needFreshItems) m_needFreshItems->Clear();
  // False means a listener ran a newer pass or released the list, so this pass must not carry on
  // with its old range.
  if (!ListLayout::BindEntries(*this, m_viewItems, m_viewStartIndex, forceUpdate, pass, m_passSerial)) return;
  if (forceUpdate) CheckContentCanMoveDir();
}

// The template serves only to name the part in debug builds, so a missing one does not stop the
// bind.
bool MList::SetItemIndex(const Ref<MListItem>& part, int index, int subIndex, bool forceUpdate) {
  const Ref<MListItem> tp =
      subIndex >= 0 && subIndex < static_cast<int>(m_itemTps.size()) ? m_itemTps[subIndex].Lock() : nullptr;
  return ListLayout::BindPart(part, tp, index, forceUpdate, PlacementNow());
}

void MList::OnRefreshScrollRect(Engine::Vector2 position) { OnScrollRectChange(position); }

// Entries are brought up to date before the base class handles the change. A listener may release
// the list during the pass, hence the test before going on.
void MList::OnScrollRectChange(Engine::Vector2 position) {
  const Ref<MList> alive(this);
  UpdateItems(false);
  if (!isReleased()) MScrollView::OnScrollRectChange(position);
}

// ----- Jumps

void MList::SetIndexVisible(int index) {
  if (index < 0 || index >= m_itemNum) return;
  if (IsKnown(m_direction) && m_staticNum > 0) {
    const bool vertical = axis() == Axis::Vertical;
    const float step = vertical ? itemStepY() : itemStepX();
    const float viewSize = vertical ? viewHeight() : viewWidth();
    const float start = LeadingPadding() + step * std::floor(static_cast<float>(index) / m_staticNum);
    const float itemEnd = start + (vertical ? itemHeight() : itemWidth());
    const bool fromStart = m_direction == Direction::LeftToRight || m_direction == Direction::BottomToTop;
    const float offset = m_direction == Direction::LeftToRight   ? contentOffLeft()
                         : m_direction == Direction::BottomToTop ? contentOffBotton()
                         : m_direction == Direction::RightToLeft ? contentOffRight()
                                                                 : contentOffTop();
    const float shownFrom = fromStart ? -offset : offset;
    // An item already wholly in view needs neither a jump nor a pass.
    if (start >= shownFrom && itemEnd <= shownFrom + viewSize) return;

    Engine::RectTransform& content = *Control().content();
    const Engine::Rect rect = content.rect();
    const float contentSize = vertical ? rect.height : rect.width;
    // Puts the item's line at the start of the view, but no further than the content reaches:
    // content of 1000 in a view of 300 stops at 700.
    const float target = std::min(start, std::max(contentSize - viewSize, 0.f));
    const Engine::Vector2 anchor = content.anchorMax();
    Engine::Vector2 at = content.anchoredPosition();
    // Each case solves for the position that puts the content's starting edge `target` outside the
    // view. For left to right, that edge lies at view width * anchor + position + `xMin`, which
    // must equal -`target`; with anchor and `xMin` both 0, a target of 200 gives x = -200.
    switch (m_direction) {
      case Direction::LeftToRight:
        at.x = -(target + viewWidth() * anchor.x + rect.xMin());
        break;
      case Direction::RightToLeft:
        at.x = target + viewWidth() * (1 - anchor.x) - rect.xMax();
        break;
      case Direction::BottomToTop:
        at.y = -(target + viewHeight() * anchor.y + rect.yMin());
        break;
      case Direction::TopToBottom:
        at.y = target + viewHeight() * (1 - anchor.y) - rect.yMax();
        break;
    }
    content.set_anchoredPosition(at);
  }
  // Forced, so every live part is placed again and `ItemIndexChange` is raised even for an index
  // that stayed the same.
  UpdateItems(true);
}

// ----- Life

void MList::OnAwake() {
  MScrollView::OnAwake();
  const Ref<Engine::ScrollRect> control = uScrollRect();
  const Ref<Engine::RectTransform> content = control ? control->content() : nullptr;
  Engine::Node& root = content ? content->node() : node();
  ListLayout::FindTemplates(root, m_itemTemplate, m_itemTps);
  // A copy of a bound list starts unbound: the entries it brought along are no entries of its own.
  if (ListLayout::DropCopiedParts(root, m_itemTps, m_viewItems, m_stackItems)) m_itemNum = 0;
  // Templates are left hidden, as they serve for cloning and measuring; `CloneItem` makes each
  // clone visible itself.
  for (const Weak<MListItem>& entry : m_itemTps) {
    if (const Ref<MListItem> tp = entry.Lock()) {
      tp->set_visible(true);
      tp->set_visible(false);
    }
  }
}

void MList::DropReferences() {
  m_viewItems.clear();
  m_stackItems.clear();
  m_needFreshItems = nullptr;
  MScrollView::DropReferences();
}

// Disposes the waiting entries before the base class releases the rest. Each is taken off the
// stack first, so the stack never holds an entry whose parts are being disposed.
void MList::Release() {
  while (!m_stackItems.empty()) {
    const Ref<MListEntry> entry = std::move(m_stackItems.back());
    m_stackItems.pop_back();
    for (const Ref<MListItem>& part : *entry) {
      if (part) part->Dispose();
    }
  }
  MScrollView::Release();
}

}  // namespace UI::MUI

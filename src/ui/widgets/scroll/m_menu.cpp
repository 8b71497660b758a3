/*
 * Keeps a menu's live entries in step with its item count. A changed count sizes the menu in whole
 * lines, and UpdateItems then derives the number of entries from that size rather than from the
 * count, so the size has to be set first. Entries come from GetFreeItemList and go back through
 * FreeItemList, which pools them up to a limit. Events raised during a pass may start another
 * pass, which m_passSerial reveals.
 */
#include "ui/widgets/scroll/m_menu.h"

#include <algorithm>

namespace UI::MUI {

using ListLayout::Axis;
using UiEvent::UiEvtEnum;

MMenu::MMenu() : MCon(UiTypeEnmu::menu, MenuUiCfgTag) { SetCanBeQuickFound(true); }

// An equal value returns without a pass. OnAwake therefore zeroes m_itemNum after dropping copied
// parts; otherwise writing the copied count again would build nothing.
void MMenu::set_itemNum(int value) {
  value = std::max(value, 0);
  if (value == m_itemNum) return;
  m_itemNum = value;
  RefreshItemNum();
}

float MMenu::itemWidth() { return ListLayout::TemplateSize(m_itemTemplate).x; }

float MMenu::itemHeight() { return ListLayout::TemplateSize(m_itemTemplate).y; }

ListLayout::Placement MMenu::PlacementNow() {
  return {m_direction, m_staticNum, {itemWidth(), itemHeight()}, 0, 0, 0, 0, m_itemDepthIncrease};
}

Ref<MListEntry> MMenu::GetItems(int position) {
  return position >= 0 && position < static_cast<int>(m_viewItems.size()) ? m_viewItems[position] : nullptr;
}

Ref<MListItem> MMenu::GetItem(int position, int subIndex) {
  const Ref<MListEntry> entry = GetItems(position);
  return entry && subIndex >= 0 && subIndex < entry->Count() ? entry->At(subIndex) : nullptr;
}

Ref<MListEntry> MMenu::GetVisibleItems(int position) { return GetItems(position); }

Ref<MListItem> MMenu::GetVisibleItem(int position, int subIndex) { return GetItem(position, subIndex); }

void MMenu::SetIndexVisible(int /*index*/) {}

std::string MMenu::GetmItemTpsName(int subIndex) { return ListLayout::TemplateName(m_itemTps, subIndex); }

// Reuses the part if there is one and clones the template otherwise. Either way the item comes
// back visible and unbound.
Ref<MListItem> MMenu::CreateItem(const Ref<MListItem>& part, const Ref<MListItem>& tp) {
  const Ref<MListItem> item = part ? part : ListLayout::CloneItem(tp);
  if (!item) return nullptr;
  item->set_visible(true);
  item->itemIndex = -1;
  return item;
}

Ref<MListEntry> MMenu::GetFreeItemList() {
  Ref<MListEntry> entry;
  if (!m_freeItems.empty()) {
    entry = std::move(m_freeItems.back());
    m_freeItems.pop_back();
  } else {
    // A new entry starts with one null slot per template, and the loop below fills them; a pooled
    // entry passes through the same loop to be shown again.
    entry = New<MListEntry>(std::vector<Ref<MListItem>>(m_itemTps.size()));
  }
  for (int sub = 0; sub < entry->Count(); ++sub) {
    const Ref<MListItem> tp = sub < static_cast<int>(m_itemTps.size()) ? m_itemTps[sub].Lock() : nullptr;
    entry->At(sub) = CreateItem(entry->At(sub), tp);
  }
  return entry;
}

void MMenu::FreeItemList(const Ref<MListEntry>& entry) {
  if (!entry) return;
  // Decided once, so an entry is pooled or disposed as a whole. With a limit of 16, the entry
  // freed while 16 are waiting is disposed.
  const bool keep = static_cast<int>(m_freeItems.size()) < m_maxCacheItemNum;
  for (const Ref<MListItem>& part : *entry) {
    if (!part) continue;
    if (keep) {
      part->set_visible(false);
      part->itemIndex = -1;
    } else {
      part->Dispose();
    }
  }
  if (keep) m_freeItems.push_back(entry);
}

void MMenu::RefreshItemNum() {
  // Seven items in lines of three take three lines: a vertical menu becomes three items wide and
  // three high.
  const int lines = ListLayout::LinesFor(m_itemNum, m_staticNum);
  const float across = static_cast<float>(m_staticNum);
  if (axis() == Axis::Vertical) {
    set_size({itemWidth() * across, itemHeight() * lines});
  } else {
    set_size({itemWidth() * lines, itemHeight() * across});
  }
  UpdateItems(true);
}

void MMenu::UpdateItems(bool forceUpdate) {
  // Keeps the menu alive while listeners run, since one of them may drop the last other reference.
  const Ref<MMenu> alive(this);
  const uint32_t pass = ++m_passSerial;
  const bool vertical = axis() == Axis::Vertical;
  const float item = vertical ? itemHeight() : itemWidth();
  // No entries without a line to put them in.
  const int lines = item > 0.f ? ListLayout::CeilCount((vertical ? rectHeight() : rectWidth()) / item) : 0;
  // The product is taken in 64 bits and capped at 16777216 before narrowing, so large counts
  // cannot overflow; a negative line length counts as 0.
  const int count = static_cast<int>(std::min<int64_t>(int64_t{std::max(m_staticNum, 0)} * lines, 1 << 24));
  if (ListLayout::ResizeEntries(*this, m_viewItems, count)) {
    DispatchEvent(UiEvtEnum::ItemNumChange, false);
    if (pass != m_passSerial || isReleased()) return;
  }
  ListLayout::BindEntries(*this, m_viewItems, 0, forceUpdate, pass, m_passSerial);
}

bool MMenu::SetItemIndex(const Ref<MListItem>& part, int index, int subIndex, bool forceUpdate) {
  const Ref<MListItem> tp =
      subIndex >= 0 && subIndex < static_cast<int>(m_itemTps.size()) ? m_itemTps[subIndex].Lock() : nullptr;
  return ListLayout::BindPart(part, tp, index, forceUpdate, PlacementNow());
}

void MMenu::DropReferences() {
  m_viewItems.clear();
  m_freeItems.clear();
  MCon::DropReferences();
}

void MMenu::OnAwake() {
  MCon::OnAwake();
  // The templates come first because the search for copied parts is given m_itemTps.
  ListLayout::FindTemplates(node(), m_itemTemplate, m_itemTps);
  // A copy of a filled menu starts empty: the entries it brought along are no entries of its own.
  if (ListLayout::DropCopiedParts(node(), m_itemTps, m_viewItems, m_freeItems)) m_itemNum = 0;
  if (const Ref<MListItem> tp = m_itemTemplate.Lock()) {
    tp->set_visible(true);
    tp->set_visible(false);
  }
}

}  // namespace UI::MUI

#pragma once

#include <string>
#include <vector>

#include "ui/widgets/scroll/m_list.h"
#include "ui/widgets/scroll/m_list_item.h"

namespace UI::MUI {

/// What lists and menus share: placing items in lines, binding parts and making them from templates.
namespace ListLayout {

using Direction = MList::Direction;
using Axis = MList::Axis;

inline Axis AxisOf(Direction direction) {
  return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? Axis::Vertical : Axis::Horizontal;
}
Direction DirectionOf(int value);

/// A count worked out in floats, as a whole number: 0 for anything not finite or not above 0, and at most a million
/// lines' worth, so that no product of counts overflows.
int WholeCount(float value);
/// ceil(value), forgiving the rounding error of a quotient that should be whole.
int CeilCount(float value);
/// Lines needed for `items` in lines of `perLine`; 0 when a line holds none.
int LinesFor(int items, int perLine);

/// How items are placed: the direction, items a line, the step between neighbours and the paddings.
struct Placement {
  Direction direction = Direction::TopToBottom;
  int perLine = 1;
  Engine::Vector2 step;
  float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
  /// Rebound parts go to the top of their siblings, else to the bottom.
  bool depthIncrease = true;
};

/// Where item `index` sits: the anchor (also the pivot) and the anchored position. False for a direction out of range,
/// which places nothing.
struct Cell {
  Engine::Vector2 anchor;
  Engine::Vector2 position;
};
bool CellOf(const Placement& placement, int index, Cell& cell);

/// Binds one part to a data index: moves it among its siblings, and when the index changed or `force`, stores the
/// index and places it. Whether it was rebound; a missing part is skipped.
bool BindPart(const Ref<MListItem>& part, const Ref<MListItem>& tp, int index, bool force, const Placement& placement);

/// A clone of the template under the template's parent widget, shown and unbound; none for a missing template, which
/// is logged.
Ref<MListItem> CloneItem(const Ref<MListItem>& tp);

/// Fills what the template left empty: the templates become the first one alone when it is set, else every list item
/// below `root` (inactive ones too); the first one becomes the first template, else the first list item below `root`.
void FindTemplates(Engine::Node& root, Weak<MListItem>& first, std::vector<Weak<MListItem>>& all);

/// Disposes the parts below `root` that a copy of a bound list brought along as plain children: bound to an index, yet
/// neither a template nor a part of `live` or `free`. Whether any went.
bool DropCopiedParts(Engine::Node& root, const std::vector<Weak<MListItem>>& templates,
                     const std::vector<Ref<MListEntry>>& live, const std::vector<Ref<MListEntry>>& free);

/// The template's node name, or the empty text out of range.
std::string TemplateName(const std::vector<Weak<MListItem>>& templates, int subIndex);

/// Raises `ItemIndexChange` for an entry, not bubbling.
void RaiseItemIndexChange(MUIInterActiveBase& widget, const MListEntry& entry, int index);

/// The template's drawn size; none without one.
Engine::Vector2 TemplateSize(const Weak<MListItem>& tp);

/// Brings `live` to `count` entries through the widget's own `GetFreeItemList` and `FreeItemList`, appending and
/// removing at the end. Whether the number changed.
template <class Widget>
bool ResizeEntries(Widget& widget, std::vector<Ref<MListEntry>>& live, int count) {
  const size_t before = live.size();
  while (live.size() < static_cast<size_t>(count)) live.push_back(widget.GetFreeItemList());
  while (live.size() > static_cast<size_t>(count)) {
    const Ref<MListEntry> last = std::move(live.back());
    live.pop_back();
    widget.FreeItemList(last);
  }
  return live.size() != before;
}

/// Binds every part of each live entry, the one at position i to data index `first` + i, through the widget's own
/// `SetItemIndex`, and raises `ItemIndexChange` for each entry rebound. False when a listener ran a pass of its own
/// (the widget's pass counter moved on from `pass`) or released the widget: that pass is the one that counts.
template <class Widget>
bool BindEntries(Widget& widget, const std::vector<Ref<MListEntry>>& live, int first, bool force, uint32_t pass,
                 const uint32_t& passes) {
  for (size_t position = 0; position < live.size(); ++position) {
    const Ref<MListEntry> entry = live[position];
    const int index = first + static_cast<int>(position);
    bool rebound = false;
    for (int sub = 0; sub < entry->Count(); ++sub) rebound |= widget.SetItemIndex(entry->At(sub), index, sub, force);
    if (!rebound) continue;
    RaiseItemIndexChange(widget, *entry, index);
    if (pass != passes || widget.isReleased()) return false;
  }
  return true;
}

}  // namespace ListLayout

}  // namespace UI::MUI

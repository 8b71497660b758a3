/*
 * Works out where numbered items sit in lines, and clones, finds, binds and clears away the
 * widgets that show them. It keeps no state of its own: the caller passes in its templates,
 * entries and `Placement`. A part starts in `CloneItem` with index -1, and `BindPart` then gives
 * it a data index and moves it to the cell `CellOf` computes. That stored index is what later
 * passes compare to skip parts already in place, and what `DropCopiedParts` reads to recognise
 * parts bound earlier.
 */
#include "ui/widgets/scroll/list_layout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/any.h"
#include "core/debug_build.h"
#include "engine/platform/log.h"

namespace UI::MUI::ListLayout {

namespace {
/// More lines than any screen shows; keeps products of counts far from overflowing.
constexpr float kMostLines = 1e6f;
/// How far below a whole number a quotient may fall and still count as that number.
constexpr float kWholeTolerance = 1e-4f;
}  // namespace

Direction DirectionOf(int value) {
  if (value < 0 || value > static_cast<int>(Direction::TopToBottom)) {
    throw InvalidArgument("direction {} is out of range", value);
  }
  return static_cast<Direction>(value);
}

int WholeCount(float value) {
  if (!(value > 0.f)) return 0;  // also NaN
  // The cap comes before the cast, since converting a float beyond the range of int is undefined;
  // infinity becomes a million.
  return static_cast<int>(std::min(value, kMostLines));
}

// A quotient of 3.00005 counts as 3 lines and not 4, while 3.2 still gives 4.
int CeilCount(float value) { return WholeCount(std::ceil(value - kWholeTolerance)); }

// Rounds up in whole numbers: 7 items in lines of 3 give (7 + 2) / 3 = 3 lines, 6 items give 2,
// and none give 0.
int LinesFor(int items, int perLine) { return perLine > 0 ? (std::max(items, 0) + perLine - 1) / perLine : 0; }

bool CellOf(const Placement& placement, int index, Cell& cell) {
  const int line = placement.perLine > 0 ? index / placement.perLine : 0;
  const int column = placement.perLine > 0 ? index % placement.perLine : 0;
  const Engine::Vector2 step = placement.step;
  // Lines advance along the scroll direction and columns across it, so the horizontal directions
  // multiply `step.x` by the line and the vertical ones by the column. Offsets are negative where
  // the anchor is a top or right edge, because positions grow to the right and upwards.
  switch (placement.direction) {
    case Direction::LeftToRight:
      cell = {{0, 1}, {placement.padLeft + step.x * line, -(placement.padTop + step.y * column)}};
      return true;
    case Direction::RightToLeft:
      cell = {{1, 1}, {-(placement.padRight + step.x * line), -(placement.padTop + step.y * column)}};
      return true;
    case Direction::BottomToTop:
      cell = {{0, 0}, {placement.padLeft + step.x * column, placement.padBottom + step.y * line}};
      return true;
    case Direction::TopToBottom:
      cell = {{0, 1}, {placement.padLeft + step.x * column, -(placement.padTop + step.y * line)}};
      return true;
  }
  return false;
}

bool BindPart(const Ref<MListItem>& part, const Ref<MListItem>& tp, int index, bool force, const Placement& placement) {
  if (!part) return false;
  // Done before the index test, so that parts which keep their index are moved too. Entries are
  // bound in ascending order, and moving only the rebound ones would mix up the order of siblings.
  if (placement.depthIncrease) {
    part->SetAsLastSibling();
  } else {
    part->SetAsFirstSibling();
  }
  if (part->itemIndex == index && !force) return false;
  part->itemIndex = index;
  if constexpr (kIsDebugBuild) {
    if (tp) part->node().set_name(tp->node().name() + "-i*" + std::to_string(index));
  }
  Cell cell;
  if (CellOf(placement, index, cell)) {
    Engine::RectTransform& rect = part->rectTransorm();
    // Anchors and pivot share one corner, so the position is the plain distance from the parent's
    // corner to the part's same corner, whatever the part's size.
    rect.set_anchorMin(cell.anchor);
    rect.set_anchorMax(cell.anchor);
    rect.set_pivot(cell.anchor);
    rect.set_anchoredPosition(cell.position);
  }
  return true;
}

Ref<MListItem> CloneItem(const Ref<MListItem>& tp) {
  if (!tp) {
    if constexpr (kIsDebugBuild) Engine::Log::Error(fmt::format("CreateItem tp is null {}", Any(tp).ToString()));
    return nullptr;
  }
  // Under the template's parent widget, and under nothing when the template's parent node carries none.
  const Ref<MListItem> item = Cast<MListItem>(tp->CloneUI(tp->mParent()));
  if (!item) return nullptr;
  item->set_visible(true);
  // No data index is -1, so the first bind to a real one is never taken for unchanged.
  item->itemIndex = -1;
  return item;
}

void FindTemplates(Engine::Node& root, Weak<MListItem>& first, std::vector<Weak<MListItem>>& all) {
  if (all.empty()) {
    if (first) {
      all.push_back(first);
    } else {
      for (const Ref<MListItem>& found : root.GetComponentsInChildren<MListItem>(true)) all.push_back(found);
    }
  }
  if (!first && !all.empty()) first = all.front();
  // Still needed when the list was filled beforehand but its front template no longer exists.
  if (!first) first = root.GetComponentInChildren<MListItem>(true);
}

bool DropCopiedParts(Engine::Node& root, const std::vector<Weak<MListItem>>& templates,
                     const std::vector<Ref<MListEntry>>& live, const std::vector<Ref<MListEntry>>& free) {
  const auto isTemplate = [&](const MListItem& item) {
    return std::ranges::any_of(templates, [&](const Weak<MListItem>& tp) { return tp.Lock().get() == &item; });
  };
  const auto isHeld = [&](const MListItem& item) {
    for (const std::vector<Ref<MListEntry>>* entries : {&live, &free}) {
      for (const Ref<MListEntry>& entry : *entries) {
        if (std::ranges::any_of(*entry, [&](const Ref<MListItem>& part) { return part.get() == &item; })) return true;
      }
    }
    return false;
  };
  // Collected first and disposed afterwards, so that disposing does not change the tree while it
  // is being searched.
  std::vector<Ref<MListItem>> copied;
  for (const Ref<MListItem>& item : root.GetComponentsInChildren<MListItem>(true)) {
    if (item->itemIndex >= 0 && !item->isReleased() && !isTemplate(*item) && !isHeld(*item)) copied.push_back(item);
  }
  for (const Ref<MListItem>& item : copied) item->Dispose();
  return !copied.empty();
}

std::string TemplateName(const std::vector<Weak<MListItem>>& templates, int subIndex) {
  if (subIndex < 0 || subIndex >= static_cast<int>(templates.size())) return {};
  const Ref<MListItem> tp = templates[subIndex].Lock();
  // A template that no longer exists also gives the empty text.
  return tp ? tp->node().name() : std::string();
}

Engine::Vector2 TemplateSize(const Weak<MListItem>& tp) {
  const Ref<MListItem> found = tp.Lock();
  return found ? found->rect().size() : Engine::Vector2::zero;
}

void RaiseItemIndexChange(MUIInterActiveBase& widget, const MListEntry& entry, int index) {
  const Ref<UiEvent::UiItemEvtData> record = widget.GetEvtData<UiEvent::UiItemEvtData>();
  record->evtType = UiEvent::UiEvtEnum::ItemIndexChange;
  record->dispatchToParent = false;
  record->itemIndex = index;
  // Replaces whatever items the record held before with this entry's parts.
  record->items.assign(entry.begin(), entry.end());
  widget.DispatchEvent(record);
}

}  // namespace UI::MUI::ListLayout

/*
 * Turns a shape into a pool of positions and keeps a row of cloned slots matched to it. A layout
 * runs in one order: GeneratePositionPool rebuilds the pool for the current shape,
 * FittingSlotCount settles how many slots to keep, clones are added or disposed at the end of the
 * list, and ApplyPositions numbers and moves them. The pool and the slot list are the shared
 * state, linked only by index: slot i takes position i. Disposals and events can run outside code
 * midway, so the loops re-read sizes and hold strong references.
 */
#include "ui/widgets/slots/m_slots_group.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/math/scalar.h"
#include "base/type.h"
#include "engine/platform/log.h"
#include "ui/framework/event/ui_evt_data.h"

namespace UI::MUI {

using UiEvent::UiEvtEnum;

namespace {

/// A count computed in floats, kept to 1..MaxSlots whatever the inputs were (NaN included).
int SideCount(float value) {
  // Written as a negation so that NaN, which fails every comparison, also gives 1. The upper bound
  // is tested before the cast, because casting a float beyond int's range is undefined.
  if (!(value >= 2.f)) return 1;
  return value >= MSlotsGroup::MaxSlots ? MSlotsGroup::MaxSlots : static_cast<int>(std::floor(value));
}

/// Halves go to the even neighbour; what does not fit an int becomes 0.
int RoundHalfEven(float value) {
  const float rounded = std::nearbyint(value);
  return std::isfinite(rounded) && std::fabs(rounded) < 1e9f ? static_cast<int>(rounded) : 0;
}

}  // namespace

void MSlotsGroup::set_layoutType(LayoutType value) {
  if (value == m_layoutType) return;
  m_layoutType = value;
  RefreshSlotCount();
}

void MSlotsGroup::set_slotCount(int value) {
  value = std::max(value, 0);
  // Asking for the same number still lays out when the slots made differ: with 8 wanted and none
  // made yet, writing 8 creates them.
  if (value == m_slotCount && value == visibleSlotCount()) return;
  m_slotCount = value;
  RefreshSlotCount();
}

std::vector<Engine::Vector2> MSlotsGroup::GetPositionPoolSnapshot() {
  // This replaces the pool but moves no slot; slots stay where they are until ApplyPositions runs.
  GeneratePositionPool();
  std::vector<Engine::Vector2> points;
  if (!m_positionPool) return points;
  points.reserve(m_positionPool->size());
  for (const SlotPosition& position : *m_positionPool) points.push_back(position.anchoredPosition);
  return points;
}

void MSlotsGroup::GeneratePositionPool() {
  switch (m_layoutType) {
    case LayoutType::RectPerimeter:
      GenerateRectPerimeterPool();
      break;
    case LayoutType::CirclePerimeter:
      GenerateCirclePerimeterPool();
      break;
    case LayoutType::Custom:
      GenerateCustomPool();
      break;
  }
}

int MSlotsGroup::GetMaxSlotCount() {
  GeneratePositionPool();
  return positionPoolLength();
}

void MSlotsGroup::RefreshSlotCount() {
  // Holds the group through the disposals and events below, which might otherwise drop its last
  // reference while this method still runs.
  const Ref<MSlotsGroup> alive(this);
  GeneratePositionPool();
  const int count = FittingSlotCount();
  while (visibleSlotCount() > count) RemoveLastSlot();
  // AddSlot's result must end the loop: without a template the count never grows, and the loop
  // would not finish.
  while (visibleSlotCount() < count && AddSlot()) {
  }
  // Placing comes before the event, so listeners to the new count find the slots already numbered
  // and moved.
  ApplyPositions();
  DispatchEvent(UiEvtEnum::ItemNumChange, false);
}

int MSlotsGroup::FittingSlotCount() const {
  const int length = positionPoolLength();
  // An empty pool sets no limit, so the wanted number passes through, capped at MaxSlots. With 4
  // slots on each rectangle side the pool has 16 positions, so 20 wanted gives 16 and a warning.
  if (length > 0 && length < m_slotCount) {
    Engine::Log::Warning(fmt::format("[MSlotsGroup] slotCount({}) exceeds position pool length({}), layout type: {}",
                                     m_slotCount, length, EnumName(m_layoutType)));
    return std::min(length, MaxSlots);
  }
  return std::min(m_slotCount, MaxSlots);
}

bool MSlotsGroup::AddSlot() {
  const Ref<MSlot> templateSlot = slotTemplate();
  if (!templateSlot) return false;
  const Ref<MUIBase> copy = templateSlot->CloneUI(Ref<MUIBase>(this));
  const Ref<MSlot> slot = Cast<MSlot>(copy);
  if (!slot) {
    // The clone already exists here even though it is no slot, so it is disposed rather than left
    // behind by a failed call.
    if (copy) copy->Dispose();
    return false;
  }
  // OnAwake leaves the template hidden, so a clone has to be shown explicitly.
  slot->set_visible(true);
  m_slots.push_back(slot);
  return true;
}

void MSlotsGroup::RemoveLastSlot() {
  if (m_slots.empty()) return;
  const Ref<MSlot> slot = m_slots.back().Lock();
  // Removed from the list before disposal, so code reached from Dispose no longer finds it there.
  // An entry whose slot is already gone is just dropped.
  m_slots.pop_back();
  if (slot) slot->Dispose();
}

void MSlotsGroup::ApplyPositions() {
  if (!m_positionPool) return;
  const Ref<MSlotsGroup> alive(this);
  // By index, re-reading the sizes: an index listener may lay the group out again.
  for (size_t i = 0; i < m_slots.size(); ++i) {
    const Ref<MSlot> slot = m_slots[i].Lock();
    if (!slot) continue;
    const int index = static_cast<int>(i);
    // Read before the new index is written, to tell whether it changes. Growing from 8 to 10 slots
    // raises the event for the two new ones only; repeating the same layout raises none.
    const int previous = slot->slotIndex();
    slot->set_slotIndex(index);
    // Checked again for each slot because a listener may have released the group and emptied the
    // pool. A slot past the end of the pool gets its number but stays in place.
    if (m_positionPool && i < m_positionPool->size()) {
      const Engine::Vector2 middle(0.5f, 0.5f);
      slot->set_anchorMin(middle);
      slot->set_anchorMax(middle);
      slot->set_pivot(middle);
      slot->set_anchoredPosition((*m_positionPool)[i].anchoredPosition);
    }
    if (index == previous) continue;
    const auto record = GetEvtData<UiEvent::UiItemEvtData>();
    record->SetEvtData(UiEvtEnum::ItemIndexChange, {}, index, true);
    DispatchEvent(record);
  }
}

Ref<MSlot> MSlotsGroup::GetSlot(int index) {
  // An index in range can still give null, when the slot was destroyed but its weak entry remains.
  if (index < 0 || index >= visibleSlotCount()) return nullptr;
  return m_slots[static_cast<size_t>(index)].Lock();
}

Ref<MSlot> MSlotsGroup::GetSlotAt(int index) { return GetSlot(index); }

void MSlotsGroup::CaptureChildPositions() {
  const Ref<MSlot> templateSlot = slotTemplate();
  std::vector<Engine::Vector2> points;
  for (int i = 0; i < node().childCount(); ++i) {
    const Ref<MSlot> slot = node().GetChild(i).GetComponent<MSlot>();
    // The raw anchored position is stored. ApplyPositions centres anchors and pivot, so a place is
    // replayed exactly only if the slot was authored with both at the middle.
    if (slot && slot != templateSlot && !slot->isReleased()) points.push_back(slot->anchoredPosition());
  }
  m_customPositions = std::move(points);
}

// ----- Shapes

void MSlotsGroup::GenerateRectPerimeterPool() {
  const Engine::Vector2 slotSize = GetSlotTemplateSize();
  int countX = 1;
  int countY = 1;
  if (m_rectLayoutMode == RectLayoutMode::Spacing) {
    countX = CalcCountAlongEdge(m_rectWidth, m_rectSpacingX, slotSize.x);
    countY = CalcCountAlongEdge(m_rectHeight, m_rectSpacingY, slotSize.y);
  } else {
    const int perSide = std::max(m_slotsPerSide, 1);
    countX = std::min(m_rectSlotCountX > 0 ? m_rectSlotCountX : perSide, MaxSlots);
    countY = std::min(m_rectSlotCountY > 0 ? m_rectSlotCountY : perSide, MaxSlots);
  }
  m_positionPool.emplace(static_cast<size_t>(2 * countX + 2 * countY));

  // Limited to half the rectangle so that an oversized slot cannot make the sides cross. At width
  // 400, a 100 wide slot gives left -150 and right 150; a 500 wide one gives 0 for both.
  const float hx = std::min(slotSize.x / 2.f, m_rectWidth / 2.f);
  const float hy = std::min(slotSize.y / 2.f, m_rectHeight / 2.f);
  const float left = hx - m_rectWidth / 2.f;
  const float right = m_rectWidth / 2.f - hx;
  const float top = m_rectHeight / 2.f - hy;
  const float bottom = hy - m_rectHeight / 2.f;
  int index = 0;
  // The shared index carries on from side to side, so the call order is the slot order. Top and
  // bottom own the corners. With 100 by 100 slots on 400 by 300 and 4 per side, the top runs x =
  // -150, -50, 50, 150 and the right side y = 60, 20, -20, -60.
  PosOnSide(index, countX, {left, top}, {right, top}, true, true);
  PosOnSide(index, countY, {right, top}, {right, bottom}, false, false);
  PosOnSide(index, countX, {right, bottom}, {left, bottom}, true, true);
  PosOnSide(index, countY, {left, bottom}, {left, top}, false, false);
}

Engine::Vector2 MSlotsGroup::GetSlotTemplateSize() {
  const Ref<MSlot> templateSlot = slotTemplate();
  if (!templateSlot) return Engine::Vector2::zero;
  return {std::fabs(templateSlot->rectWidth()), std::fabs(templateSlot->rectHeight())};
}

int MSlotsGroup::CalcCountAlongEdge(float edgeLength, float spacing, float slotSize) {
  if (!(edgeLength > 0.f)) return 1;
  // Slots without size count as points: an edge of 400 with gap 50 holds 400 / 50 + 1 = 9. Without
  // a gap either, the division has no meaning and 1 is returned.
  if (!(slotSize > 0.f)) return spacing > 0.f ? SideCount(std::floor(edgeLength / spacing + 1.f)) : 1;
  spacing = std::max(spacing, 0.f);
  // n slots need n - 1 gaps, so one gap is added to the edge before dividing: for edge 400, gap 50
  // and size 100, 450 / 150 = 3.
  return SideCount(std::floor((edgeLength + spacing) / (spacing + slotSize)));
}

void MSlotsGroup::PosOnSide(int& index, int count, const Engine::Vector2& start, const Engine::Vector2& end,
                            bool includeStart, bool includeEnd) {
  if (count < 1) return;
  if (!m_positionPool) m_positionPool.emplace();
  std::vector<SlotPosition>& pool = *m_positionPool;
  for (int i = 0; i < count; ++i) {
    float t = 0.f;
    // For a count of 4, t runs 0, 1/3, 2/3, 1 with both ends; 0 to 3/4 with the start only; 1/4 to
    // 1 with the end only; 1/5 to 4/5 with neither. A single position with both ends takes 0.5,
    // avoiding 0 / 0.
    if (includeStart && includeEnd) {
      t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    } else if (includeStart) {
      t = static_cast<float>(i) / static_cast<float>(count);
    } else if (includeEnd) {
      t = static_cast<float>(i + 1) / static_cast<float>(count);
    } else {
      t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
    }
    t = std::clamp(t, 0.f, 1.f);
    if (index < 0) index = 0;
    // Grows the pool when needed, so a caller need not size it beforehand.
    if (static_cast<size_t>(index) >= pool.size()) pool.resize(static_cast<size_t>(index) + 1);
    pool[static_cast<size_t>(index)].anchoredPosition = start + (end - start) * t;
    ++index;
  }
}

void MSlotsGroup::CalculateAutoSlotsPerSide(int& top, int& right, int& bottom, int& left) {
  const float perimeter = 2.f * (m_rectWidth + m_rectHeight);
  top = right = bottom = left = 0;
  if (!(perimeter > 0.f)) return;
  const float count = static_cast<float>(m_slotCount);
  top = bottom = RoundHalfEven(m_rectWidth / perimeter * count);
  right = left = RoundHalfEven(m_rectHeight / perimeter * count);
  // Rounding can miss the total, and top and bottom absorb the difference, the odd one going to
  // bottom. For 400 by 300 and 9 slots, the sides round to 3, 2, 3, 2, one too many, so bottom
  // drops to 2.
  const int rest = m_slotCount - top - right - bottom - left;
  if (rest > 0) {
    top += rest / 2;
    bottom += rest - rest / 2;
  } else if (rest < 0 && top > 0 && bottom > 0) {
    top -= -rest / 2;
    bottom -= -rest - -rest / 2;
  }
  top = std::max(top, 0), right = std::max(right, 0), bottom = std::max(bottom, 0), left = std::max(left, 0);
}

void MSlotsGroup::GenerateCirclePerimeterPool() {
  // At least one position is made even for 0 slots, so the pool is never empty; FittingSlotCount
  // still keeps the number of slots at 0.
  const int count = std::clamp(m_slotCount, 1, MaxSlots);
  m_positionPool.emplace(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Divides by count, not count - 1, so the last position does not land on the first: 4 slots
    // from angle 0 stand at 0, 90, 180 and 270 degrees.
    const float degrees = static_cast<float>(i) / static_cast<float>(count) * 360.f + m_startAngle;
    const float radians = degrees * Engine::Math::Deg2Rad;
    (*m_positionPool)[static_cast<size_t>(i)].anchoredPosition = {std::cos(radians) * m_radius,
                                                                  std::sin(radians) * m_radius};
  }
}

void MSlotsGroup::GenerateCustomPool() {
  m_positionPool.emplace();
  m_positionPool->reserve(m_customPositions.size());
  for (const Engine::Vector2& point : m_customPositions) m_positionPool->push_back({point});
}

// ----- Life

void MSlotsGroup::OnAwake() {
  MCon::OnAwake();
  // Must precede DropCopiedSlots, which needs to know the template in order to spare it.
  if (!m_slotTemplate) m_slotTemplate = node().GetComponentInChildren<MSlot>(true);
  if (const Ref<MSlot> templateSlot = slotTemplate()) {
    templateSlot->set_visible(true);
    templateSlot->set_visible(false);
  }
  DropCopiedSlots();
}

void MSlotsGroup::DropCopiedSlots() {
  const Ref<MSlot> templateSlot = slotTemplate();
  const auto held = [this](const MSlot& slot) {
    return std::ranges::any_of(m_slots, [&](const Weak<MSlot>& entry) { return entry.Lock().get() == &slot; });
  };
  // Hand-placed slots were never numbered, so only those that a group laid out go.
  std::vector<Ref<MSlot>> copied;
  for (int i = 0; i < node().childCount(); ++i) {
    const Ref<MSlot> slot = node().GetChild(i).GetComponent<MSlot>();
    if (slot && slot != templateSlot && slot->slotIndex() >= 0 && !slot->isReleased() && !held(*slot))
      copied.push_back(slot);
  }
  // Disposed only after the walk, since a disposal may change the child list being indexed.
  for (const Ref<MSlot>& slot : copied) slot->Dispose();
}

void MSlotsGroup::Release() {
  // Only forgets the slots; disposing them is left to Dispose, which empties the list itself
  // before the base call.
  m_slots.clear();
  m_positionPool.reset();
  MCon::Release();
}

void MSlotsGroup::Dispose() {
  const Ref<MSlot> templateSlot = slotTemplate();
  // By index from the end, re-reading the size: a disposal may reach back into the group.
  while (!m_slots.empty()) {
    const Ref<MSlot> slot = m_slots.back().Lock();
    m_slots.pop_back();
    if (slot && slot != templateSlot) slot->Dispose();
  }
  MCon::Dispose();
}

}  // namespace UI::MUI

/*
 * Scrolls by writing the content's anchored position, from drags, the wheel, scrollbars and a late
 * step in each frame. These paths measure view and content afresh, and those that must respect the
 * edges ask OffsetToRange how far the content is out of range. The late step first lays out the
 * scrollbars, then moves the content or tracks the drag's speed, and last compares the result with
 * what it announced before. Drags feed the velocity that Move later spends, while a write of the
 * normalized position clears it along its axis.
 */
#include "engine/controls/scrolling/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/controls/layout/rect_utility.h"
#include "engine/controls/selection/scrollbar.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

/// Sizes closer than this count as equal, so that rounding leaves nothing to scroll.
constexpr float kSlack = 0.01f;
/// Below this many units a second, gliding and springing stop.
constexpr float kRestingSpeed = 1.f;

/// How far content that is pulled `overshoot` past an edge shows as pulled: less and less the further it goes, and
/// never a whole view.
float Rubber(float overshoot, float viewSize) {
  // Also keeps the division below from a view without size.
  if (viewSize <= 0.f) return 0.f;
  // In a view of 100, an overshoot of 100 shows as (1 - 1 / 1.55) * 100, about 35.5, with the sign
  // of the overshoot.
  return (1.f - 1.f / (std::abs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize * Math::Sign(overshoot);
}

bool LocalPointer(const RectTransform& rect, const PointerEventData& data, Vector2& localPoint) {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, data.position, data.pressEventCamera,
                                                                  localPoint);
}

/// Writes the anchors and offsets only when they differ, so that a steady layout announces nothing.
void Lay(RectTransform& rect, const Vector2& offsetMin, const Vector2& offsetMax) {
  // With the anchors at the parent's corners, the offsets are plain insets from its edges.
  if (rect.anchorMin() != Vector2::zero) rect.set_anchorMin(Vector2::zero);
  if (rect.anchorMax() != Vector2::one) rect.set_anchorMax(Vector2::one);
  if (rect.offsetMin() != offsetMin) rect.set_offsetMin(offsetMin);
  if (rect.offsetMax() != offsetMax) rect.set_offsetMax(offsetMax);
}

/// Stretches a scrollbar along one axis of its parent, less some room at the start and at the end.
void Lengthen(RectTransform& bar, int axis, float startRoom, float endRoom) {
  Vector2 anchorMin = bar.anchorMin(), anchorMax = bar.anchorMax(), offsetMin = bar.offsetMin(),
          offsetMax = bar.offsetMax();
  // The end offset runs from the far anchor, so room there is negative: 20 at the end of a parent
  // 200 long leaves a bar of 180. The other axis keeps the values read above.
  anchorMin[axis] = 0.f, anchorMax[axis] = 1.f, offsetMin[axis] = startRoom, offsetMax[axis] = -endRoom;
  if (bar.anchorMin() != anchorMin) bar.set_anchorMin(anchorMin);
  if (bar.anchorMax() != anchorMax) bar.set_anchorMax(anchorMax);
  if (bar.offsetMin() != offsetMin) bar.set_offsetMin(offsetMin);
  if (bar.offsetMax() != offsetMax) bar.set_offsetMax(offsetMax);
}

void Show(const Ref<Scrollbar>& scrollbar, bool shown) {
  if (scrollbar && scrollbar->node().activeSelf() != shown) scrollbar->node().SetActive(shown);
}

}  // namespace

void ScrollRect::set_horizontalScrollbar(const Ref<Scrollbar>& value) {
  // Listens only while enabled, as OnEnable and OnDisable do, so that no listener is added twice.
  // The old scrollbar has to go while the field still holds it, because Listen picks the handler
  // by comparing with that field.
  if (isActiveAndEnabled()) Listen(m_horizontalScrollbar, false);
  m_horizontalScrollbar = value;
  if (isActiveAndEnabled()) Listen(m_horizontalScrollbar, true);
  // Makes the next late step fill in the new scrollbar even if nothing has moved.
  m_isAnnounced = false;
}

void ScrollRect::set_verticalScrollbar(const Ref<Scrollbar>& value) {
  if (isActiveAndEnabled()) Listen(m_verticalScrollbar, false);
  m_verticalScrollbar = value;
  if (isActiveAndEnabled()) Listen(m_verticalScrollbar, true);
  m_isAnnounced = false;
}

Vector2 ScrollRect::normalizedPosition() const {
  const Frame frame = Measure();
  return {NormalizedPosition(frame, 0), NormalizedPosition(frame, 1)};
}

void ScrollRect::set_normalizedPosition(const Vector2& value) {
  // Each call measures again, so the second starts from the position that the first has written.
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(Measure(), 0); }

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(Measure(), 1); }

void ScrollRect::OnBeginDrag(const Ref<PointerEventData>& data) {
  if (data->button != 0 || !isActiveAndEnabled() || !m_content) return;
  if (!LocalPointer(viewRect(), *data, m_pointerStart)) return;
  // OnDrag works from these two starting points and not from the last event, so nothing adds up
  // along the way.
  m_contentStart = m_content->anchoredPosition();
  m_dragPointer = data->pointerId;
  m_dragging = true;
}

void ScrollRect::OnDrag(const Ref<PointerEventData>& data) {
  Vector2 pointer;
  if (!m_dragging || data->pointerId != m_dragPointer || !isActiveAndEnabled() || !m_content) return;
  if (!LocalPointer(viewRect(), *data, pointer)) return;
  const Frame frame = Measure();
  Vector2 position = m_contentStart + (pointer - m_pointerStart);
  const Vector2 offset = OffsetToRange(frame, position - frame.position);
  // Goes all the way back to the edge first; an elastic one then gives a part of the pull back.
  // Content dragged 100 past the edge of a view of 100 ends up about 35.5 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) position[axis] -= Rubber(offset[axis], frame.view.size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const Ref<PointerEventData>& data) {
  // The velocity stays, and Move glides on with it.
  if (data->pointerId == m_dragPointer) m_dragging = false;
}

void ScrollRect::OnScroll(const Ref<PointerEventData>& data) {
  if (!isActiveAndEnabled() || !m_content) return;
  // A notch away from the user shows what is above, so the content goes down.
  Vector2 delta(data->scrollDelta.x, -data->scrollDelta.y);
  // A wheel that turns across the only axis scrolls along it.
  if (vertical && !horizontal) delta = {0.f, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
  // The stronger direction wins, with y already turned around: a notch of (0, 1) becomes (-1, 0),
  // which moves the content 20 units left at the default sensitivity.
  if (horizontal && !vertical) delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0.f};
  m_scrolling = true;
  const Frame frame = Measure();
  Vector2 position = frame.position + delta * scrollSensitivity;
  // Elastic content may leave the range here, and Move springs it back.
  if (movementType == MovementType::Clamped) position += OffsetToRange(frame, position - frame.position);
  SetContentPosition(position);
}

// Names the same kinds that OnUiEvent has cases for.
bool ScrollRect::Handles(UiEvent kind) const {
  using enum UiEvent;
  return kind == DragPress || kind == BeginDrag || kind == UiEvent::Drag || kind == EndDrag || kind == UiEvent::Scroll;
}

void ScrollRect::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  switch (kind) {
    case UiEvent::DragPress:
      // A press alone stops the glide, before any drag begins.
      return StopGliding();
    case UiEvent::BeginDrag:
      return OnBeginDrag(data);
    case UiEvent::Drag:
      return OnDrag(data);
    case UiEvent::EndDrag:
      return OnEndDrag(data);
    case UiEvent::Scroll:
      return OnScroll(data);
    default:
      return;
  }
}

void ScrollRect::OnEnable() {
  Listen(m_horizontalScrollbar, true);
  Listen(m_verticalScrollbar, true);
  // The first late step after this announces the position even if it is the same as before.
  m_isAnnounced = false;
}

void ScrollRect::OnDisable() {
  Listen(m_horizontalScrollbar, false);
  Listen(m_verticalScrollbar, false);
  // A drag or a glide does not resume when it is enabled again.
  m_dragging = m_scrolling = false;
  m_velocity = Vector2::zero;
}

void ScrollRect::DropReferences() {
  m_content = m_viewport = nullptr;
  m_horizontalScrollbar = m_verticalScrollbar = nullptr;
  m_onValueChanged.RemoveAllListeners();
}

void ScrollRect::OnLateUpdate() {
  if (!m_content) return;
  const float deltaTime = Time::unscaledDeltaTime();
  // Comes first because it may resize the viewport, and with it the range that Move keeps to.
  LayOutScrollbars();
  // TrackDragSpeed divides by the time, so a frame without any is left out.
  if (deltaTime > 0.f) {
    if (!m_dragging) Move(deltaTime);
    if (m_dragging && inertia) TrackDragSpeed(deltaTime);
  }
  const Frame frame = Measure();
  // Taken after this frame's movement, so that the next difference holds just what drags do in
  // between.
  m_positionBeforeFrame = frame.position;
  // Move has read it by now; clearing it earlier would lose the softer spring.
  m_scrolling = false;
  if (m_isAnnounced && frame == m_last) return;
  // Recorded before listeners run: if one of them moves the content, the next late step sees a
  // difference and announces again.
  m_last = frame;
  m_isAnnounced = true;
  UpdateScrollbars(frame);
  // A listener may destroy it.
  const Ref<ScrollRect> self(this);
  m_onValueChanged.Invoke({NormalizedPosition(frame, 0), NormalizedPosition(frame, 1)});
}

void ScrollRect::Move(float deltaTime) {
  const Frame frame = Measure();
  const Vector2 offset = OffsetToRange(frame, Vector2::zero);
  // At rest and in range there is nothing to do.
  if (offset == Vector2::zero && m_velocity == Vector2::zero) return;
  Vector2 position = frame.position;
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = m_velocity[axis];
    if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
      const float smoothTime = m_scrolling ? elasticity * 3.f : elasticity;
      // The speed goes in and comes out changed, so a fling that crosses the edge carries its
      // speed into the spring.
      position[axis] = Math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                        std::numeric_limits<float>::infinity(), deltaTime);
      if (std::abs(speed) < kRestingSpeed) speed = 0.f;
    } else if (inertia) {
      // The power makes the slowdown independent of the frame rate: with 0.135, a frame of 1/60
      // second keeps about 0.967 of the speed, and sixty of them 0.135.
      speed *= std::pow(decelerationRate, deltaTime);
      if (std::abs(speed) < kRestingSpeed) speed = 0.f;
      position[axis] += speed * deltaTime;
    } else {
      speed = 0.f;
    }
  }
  if (movementType == MovementType::Clamped) {
    // The frame was measured before this step, so the range is asked about the distance moved
    // since.
    const Vector2 clamp = OffsetToRange(frame, position - frame.position);
    // Gliding into an edge stops there.
    for (int axis = 0; axis < 2; ++axis) {
      if (clamp[axis] != 0.f) m_velocity[axis] = 0.f;
    }
    position += clamp;
  }
  SetContentPosition(position);
}

void ScrollRect::TrackDragSpeed(float deltaTime) {
  const Vector2 speed = (m_content->anchoredPosition() - m_positionBeforeFrame) / deltaTime;
  // Blends, so that one uneven frame does not decide the fling. Moving 10 units in 0.02 seconds is
  // a speed of 500, of which a fifth is taken over: from rest the velocity becomes 100.
  m_velocity = Vector2::Lerp(m_velocity, speed, deltaTime * 10.f);
}

void ScrollRect::UpdateScrollbars(const Frame& frame) {
  const Vector2 offset = OffsetToRange(frame, Vector2::zero);
  const Ref<Scrollbar> bars[] = {m_horizontalScrollbar, m_verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    const float contentSize = frame.content.size()[axis];
    // A view of 100 on content of 400 gives a size of 0.25; pulled 20 past an edge it shrinks to
    // 80 / 400 = 0.2.
    const float inView = frame.view.size()[axis] - std::abs(offset[axis]);
    bars[axis]->set_size(contentSize > 0.f ? Math::Clamp01(inView / contentSize) : 1.f);
    // Raising the scrollbar's event here would lead back to SetNormalizedPosition, which clears
    // the velocity and would end a glide.
    bars[axis]->SetValueQuietly(NormalizedPosition(frame, axis));
  }
}

void ScrollRect::LayOutScrollbars() {
  const bool autoH = horizontalScrollbarVisibility != ScrollbarVisibility::Permanent && m_horizontalScrollbar;
  const bool autoV = verticalScrollbarVisibility != ScrollbarVisibility::Permanent && m_verticalScrollbar;
  if (!autoH && !autoV) return;
  const bool expandH = autoH && horizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  const bool expandV = autoV && verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  // A permanent scrollbar keeps this answer throughout; for the others it is only where the first
  // round starts.
  bool showH = m_horizontalScrollbar && m_horizontalScrollbar->node().activeSelf();
  bool showV = m_verticalScrollbar && m_verticalScrollbar->node().activeSelf();
  // Can be read while the scrollbar is hidden, as rectangles stay current on inactive nodes.
  const float barHeight =
      expandH ? m_horizontalScrollbar->rectTransform().rect().height + horizontalScrollbarSpacing : 0;
  const float barWidth = expandV ? m_verticalScrollbar->rectTransform().rect().width + verticalScrollbarSpacing : 0;
  // What needs scrolling depends on the room that the scrollbars leave, and that on what they show: two rounds settle
  // it, since a scrollbar that appears can only make the other one needed.
  for (int round = 0; round < 2; ++round) {
    if (m_viewport && (expandH || expandV)) {
      Lay(*m_viewport, {0.f, expandH && showH ? barHeight : 0.f}, {expandV && showV ? -barWidth : 0.f, 0.f});
    }
    const Frame frame = Measure();
    // Take a room of 100 by 100, expanding scrollbars of 20, both hidden, and content of 90 by
    // 150. The first round finds only the vertical one needed; the second sees a view 80 wide, and
    // 90 no longer fits, so both show.
    showH = autoH ? IsScrollable(frame, 0) : showH;
    showV = autoV ? IsScrollable(frame, 1) : showV;
  }
  // The last round decided after its own layout, so the viewport is laid out once more to match.
  if (m_viewport && (expandH || expandV)) {
    Lay(*m_viewport, {0.f, expandH && showH ? barHeight : 0.f}, {expandV && showV ? -barWidth : 0.f, 0.f});
  }
  // Each scrollbar stops short of an expanding one across it, so that they do not cross in the corner.
  if (expandV && m_horizontalScrollbar)
    Lengthen(m_horizontalScrollbar->rectTransform(), 0, 0.f, showV ? barWidth : 0.f);
  // The horizontal scrollbar lies at the bottom, which is the start of the vertical axis; the
  // vertical one is at the end of the horizontal axis.
  if (expandH && m_verticalScrollbar) Lengthen(m_verticalScrollbar->rectTransform(), 1, showH ? barHeight : 0.f, 0.f);
  if (autoH) Show(m_horizontalScrollbar, showH);
  if (autoV) Show(m_verticalScrollbar, showV);
}

ScrollRect::Frame ScrollRect::Measure() const {
  Frame frame;
  frame.view = viewRect().rect();
  if (!m_content) {
    // Without content everything counts as fitting, so there is nothing to scroll.
    frame.content = frame.view;
    return frame;
  }
  frame.position = m_content->anchoredPosition();
  const Node& node = m_content->node();
  const Rect own = m_content->rect();
  // Being a direct child, the content has its local position in the viewport's space already.
  // Scale is applied, rotation is not.
  const Vector2 at(node.localPosition()), scale(node.localScale());
  const Vector2 a = at + Vector2::Scale(own.min(), scale), b = at + Vector2::Scale(own.max(), scale);
  // A negative size or scale swaps the corners.
  Vector2 min = Vector2::Min(a, b), max = Vector2::Max(a, b);
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = frame.view.size()[axis] - (max[axis] - min[axis]);
    if (excess <= 0.f) continue;
    // Grown to the view's size, away from its pivot.
    const float pivot = m_content->pivot()[axis];
    // Content of 60 in a view of 100 with its pivot at the top, 1, grows by 40 downwards only.
    // Being as large as the view, it then has a single place in range, with its top at the view's
    // top.
    min[axis] -= excess * pivot;
    max[axis] += excess * (1.f - pivot);
  }
  frame.content = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
  return frame;
}

Vector2 ScrollRect::OffsetToRange(const Frame& frame, const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    // An axis that does not scroll is never out of range, so nothing pulls it back.
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float gapAtStart = frame.view.min()[axis] - (frame.content.min()[axis] + delta[axis]);
    const float gapAtEnd = frame.view.max()[axis] - (frame.content.max()[axis] + delta[axis]);
    // In a view from 0 to 100, content from 10 to 310 leaves a gap at the start and has to move by
    // -10; content from -250 to 50 has to move by 50. Measured content is never smaller than the
    // view, so closing one gap does not open the other. The small tolerance swallows rounding.
    if (gapAtStart < -0.001f) {
      offset[axis] = gapAtStart;
    } else if (gapAtEnd > 0.001f) {
      offset[axis] = gapAtEnd;
    }
  }
  return offset;
}

bool ScrollRect::IsScrollable(const Frame& frame, int axis) const {
  return frame.content.size()[axis] > frame.view.size()[axis] + kSlack;
}

float ScrollRect::NormalizedPosition(const Frame& frame, int axis) const {
  const float hidden = frame.content.size()[axis] - frame.view.size()[axis];
  // Nothing is hidden, so there is nothing to divide by.
  if (hidden <= kSlack) return m_content ? m_content->pivot()[axis] : 0.f;
  // Content from -50 to 250 in a view from 0 to 100 hides 200, of which 50 lie before the view:
  // 0.25.
  return (frame.view.min()[axis] - frame.content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!m_content) return;
  const Frame frame = Measure();
  const float hidden = frame.content.size()[axis] - frame.view.size()[axis];
  if (hidden <= kSlack) return;
  Vector2 position = frame.position;
  // The inverse of NormalizedPosition: for 0.25 of a hidden 200, the content's start goes to 50
  // before the view's.
  position[axis] += frame.view.min()[axis] - value * hidden - frame.content.min()[axis];
  m_velocity[axis] = 0.f;
  // Writes past SetContentPosition, so this also moves along an axis that is switched off for
  // dragging.
  if (std::abs(position[axis] - frame.position[axis]) > 0.001f) m_content->set_anchoredPosition(position);
}

// Needs content, which the callers have checked. An axis that is switched off keeps its present
// value.
void ScrollRect::SetContentPosition(Vector2 position) {
  const Vector2 current = m_content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) m_content->set_anchoredPosition(position);
}

void ScrollRect::Listen(const Ref<Scrollbar>& scrollbar, bool listens) {
  if (!scrollbar) return;
  // Built anew on each call, so adding and removing have to arrive at the same method; that is why
  // the field must hold the scrollbar in both cases.
  const Delegate<void(float)> listener = scrollbar == m_horizontalScrollbar
                                             ? Delegate<void(float)>(this, &ScrollRect::OnHorizontalScrollbar)
                                             : Delegate<void(float)>(this, &ScrollRect::OnVerticalScrollbar);
  if (listens) {
    scrollbar->onValueChanged().AddListener(listener);
  } else {
    scrollbar->onValueChanged().RemoveListener(listener);
  }
}

}  // namespace Engine

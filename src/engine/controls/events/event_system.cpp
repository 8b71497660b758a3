/*
 * Turns touches, the mouse and the Return key into events for nodes. Process runs the fingers
 * first, because the mouse step must know whether one is down, and sends a submit to the selected
 * node last. Both pointer steps find what lies under a position, pass it to a Pointer looked up by
 * id, and note the ids that were over a graphic for IsPointerOverUi. Events from here reach a
 * node's handlers through Send, and FindHandler climbs the tree to find a node that takes a kind.
 */
#include "engine/controls/events/event_system.h"

#include <algorithm>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/internal/find_component.h"
#include "engine/controls/internal/hit_test.h"
#include "engine/controls/internal/pointer.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"

namespace Engine {
namespace {

constexpr int kMouseId = -1;
constexpr int kMouseButtons = 3;

std::vector<Ref<EventSystem>>& Systems() {
  // Never destroyed, so a system that is switched off during program exit can still take itself
  // off the list.
  static auto& systems = *new std::vector<Ref<EventSystem>>;
  return systems;
}

const Touch* MouseTouch() {
  const auto found = std::ranges::find(Input::touches(), TouchSource::Mouse, &Touch::source);
  return found == Input::touches().end() ? nullptr : &*found;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

// Systems are added at the back, so the front has been on the longest. When it goes off, the next
// one takes over.
Ref<EventSystem> EventSystem::current() { return Systems().empty() ? nullptr : Systems().front(); }

void EventSystem::OnEnable() { Systems().emplace_back(this); }

void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  m_idsOverUi.clear();
  // The pointers are not lifted here; the next Process does it.
  m_wasInterrupted = true;
}

void EventSystem::set_selected(const Ref<Node>& node) {
  // The argument may refer to a variable that a handler changes, so a copy is kept for the
  // comparison below.
  const Ref<Node> next = node;
  if (next == m_selected) return;
  // The member changes before any handler runs. If a Deselect handler selects another node, that
  // choice stands and this one gets no Select.
  Send(std::exchange(m_selected, next), UiEvent::Deselect);
  if (m_selected == next) Send(next, UiEvent::Select);
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  // Every negative id means the mouse: -3 becomes -1, the id that ProcessMouse notes.
  return std::ranges::count(m_idsOverUi, std::max(pointerId, kMouseId)) > 0;
}

RaycastResult EventSystem::Raycast(const Vector2& screenPoint) {
  RaycastResult top;
  HitTest(screenPoint).FromTheTop([&](const RaycastResult& hit) {
    top = hit;
    // False ends the walk after the first hit; RaycastAll returns true to go on.
    return false;
  });
  return top;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<RaycastResult> hits;
  HitTest(screenPoint).FromTheTop([&](const RaycastResult& hit) {
    hits.push_back(hit);
    return true;
  });
  return hits;
}

Ref<Node> EventSystem::FindHandler(const Ref<Node>& node, UiEvent kind) {
  for (Ref<Node> at = node; at; at = at->parent()) {
    bool handles = false;
    ForEachOn<IUiEventHandler>(at, [&](IUiEventHandler& handler) { handles = handles || handler.Handles(kind); });
    if (handles) return at;
  }
  return nullptr;
}

bool EventSystem::Send(const Ref<Node>& node, UiEvent kind, const Ref<PointerEventData>& data) {
  bool sent = false;
  // Process passes m_selected itself, which a handler may change, so a temporary copy holds the
  // node for the whole walk.
  ForEachOn<IUiEventHandler>(Ref<Node>(node), [&](IUiEventHandler& handler) {
    if (!handler.Handles(kind)) return;
    // Set before the call, so the result tells that a handler took the kind, not that it
    // succeeded.
    sent = true;
    Guarded([&] { handler.OnUiEvent(kind, data ? data : New<PointerEventData>()); });
  });
  return sent;
}

namespace {

/// A control stays selected when it is hidden or covered, but must not be pressed then.
bool CanBeClicked(const Ref<Node>& node) {
  const Ref<RectTransform> rect = node ? node->GetComponent<RectTransform>() : nullptr;
  const Ref<Canvas> canvas = rect ? node->GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return false;
  const Vector3 centre = node->TransformPoint(Vector3(rect->rect().center()));
  const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas().worldCamera(), centre);
  // Comparing handlers rather than nodes lets a label on top of its button count as the button. A
  // cover over the centre leads to another handler or to none, and the submit is dropped.
  return EventSystem::FindHandler(EventSystem::Raycast(onScreen).node, UiEvent::Submit) == node;
}

}  // namespace

void EventSystem::Process() {
  if (std::exchange(m_wasInterrupted, false)) {
    // The list is emptied before the first Lift, so handlers that run from it meet no outdated
    // pointers. False is also what a cancelled touch passes.
    for (const std::unique_ptr<Pointer>& pointer : std::exchange(m_pointers, {})) pointer->Lift(false);
  }
  m_idsOverUi.clear();
  ProcessMouse(ProcessFingers());
  const bool submits = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  if (submits && CanBeClicked(selected())) Send(m_selected, UiEvent::Submit);
}

bool EventSystem::ProcessFingers() {
  bool any = false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.source != TouchSource::Finger) continue;
    any = true;
    const RaycastResult hit = Raycast(touch.position);
    if (hit.node) m_idsOverUi.push_back(touch.fingerId);

    Pointer& finger = PointerWithId(touch.fingerId);
    finger.MoveTo(touch.position, touch.deltaPosition, hit);
    finger.Hover();
    // A finger is pressed in the frame it begins and can only drag in later ones.
    touch.phase == TouchPhase::Began ? finger.Press(*this) : finger.Drag(dragThreshold);
    if (!touch.isOver()) continue;
    finger.Lift(touch.phase == TouchPhase::Ended);
    // A lifted finger's pointer is dropped, so a later touch with the same id starts afresh. The
    // mouse's pointers stay.
    std::erase_if(m_pointers, [&](const std::unique_ptr<Pointer>& pointer) { return pointer.get() == &finger; });
  }
  return any;
}

/// The mouse is read by its buttons. The touch that the left one also makes only lends its id.
void EventSystem::ProcessMouse(bool fingersAreDown) {
  const Vector2 position(Input::mousePosition());
  const Vector2 delta = position - std::exchange(m_mousePosition, position);
  const bool isHeld = Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2);
  const bool scrolls = Input::mouseScrollDelta() != Vector2::zero;
  // Its position follows the first finger, which must not look like a mouse that stays behind.
  m_mouseIsInUse = isHeld || (!fingersAreDown && (m_mouseIsInUse || scrolls || delta != Vector2::zero));

  // A mouse that is not in use hits nothing, yet its pointers still take their steps below with
  // the empty hit.
  const RaycastResult hit = m_mouseIsInUse ? Raycast(position) : RaycastResult();
  const Touch* touch = MouseTouch();
  const bool cancelled = touch && touch->phase == TouchPhase::Canceled;
  Input::SetMouseOverUi(static_cast<bool>(hit.node));
  if (hit.node) m_idsOverUi.push_back(kMouseId);
  if (hit.node && touch) m_idsOverUi.push_back(touch->fingerId);

  for (int button = 0; button < kMouseButtons; ++button) {
    // Buttons 0, 1 and 2 get the ids -1, -2 and -3, which keeps them apart from the id noted for
    // the mouse as a whole only by number.
    Pointer& pointer = PointerWithId(kMouseId - button);
    pointer.MoveTo(position, delta, hit);
    if (button == 0) pointer.Hover();
    Input::GetMouseButtonDown(button) ? pointer.Press(*this) : pointer.Drag(dragThreshold);
    // Tested apart from the press, so a button that goes down and up within one frame gets both.
    if (Input::GetMouseButtonUp(button)) pointer.Release(!cancelled);
  }
  if (scrolls) PointerWithId(kMouseId).Scroll(Input::mouseScrollDelta());
}

Pointer& EventSystem::PointerWithId(int id) {
  const auto found = std::ranges::find(m_pointers, id, &Pointer::id);
  // Each pointer has its own allocation, so the returned reference stays good when the list grows.
  return found != m_pointers.end() ? **found : *m_pointers.emplace_back(std::make_unique<Pointer>(id));
}

}  // namespace Engine

/*
 * Works out a control's selection state and shows it as a tint, a sprite or an animation. Events
 * and outside changes go through RefreshState, which runs DoStateTransition only when FindState
 * gives a new state. Changed looks go through ShowAtOnce, which runs it without a fade even if the
 * state is the same. ClearLooks reads the current transition and target, so setters call it before
 * they replace either. Button adds clicks and submits and leaves the other kinds to Selectable.
 */
#include "engine/controls/events/selectable.h"

#include "engine/animation/animator.h"
#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/internal/find_component.h"

namespace Engine {
namespace {

Color TintOf(const ColorBlock& colors, SelectionState state) {
  // The order must follow the values of SelectionState, as the state is the index: Pressed is 2
  // and takes the third colour.
  const Color byState[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.selectedColor,
                           colors.disabledColor};
  return byState[static_cast<int>(state)] * colors.colorMultiplier;
}

Ref<Sprite> SpriteOf(const SpriteState& sprites, SelectionState state) {
  // Normal has no sprite of its own here; null takes the override off the image.
  const Ref<Sprite> byState[] = {nullptr, sprites.highlightedSprite, sprites.pressedSprite, sprites.selectedSprite,
                                 sprites.disabledSprite};
  return byState[static_cast<int>(state)];
}

}  // namespace

void Selectable::set_interactable(bool value) {
  if (std::exchange(m_interactable, value) == value) return;
  const Ref<EventSystem> events = EventSystem::current();
  // The flag is already false, so a refresh caused by the Deselect finds Disabled, and the one
  // below then has nothing left to change.
  if (!value && events && events->selected() == &node()) events->set_selected(nullptr);
  RefreshState();
}

bool Selectable::IsInteractable() const {
  for (const Node* at = &node(); at; at = at->parent().get()) {
    // One enabled group that is not interactable is enough, however far up; a group nearer to the
    // control cannot undo it.
    if (const CanvasGroup* group = FindEnabledOn<CanvasGroup>(*at); group && !group->interactable()) return false;
  }
  return m_interactable;
}

void Selectable::set_transition(Transition value) {
  if (m_transition == value) return;
  ClearLooks();
  m_transition = value;
  ShowAtOnce();
}

void Selectable::set_colors(const ColorBlock& value) {
  m_colors = value;
  ShowAtOnce();
}

void Selectable::set_spriteState(const SpriteState& value) {
  m_spriteState = value;
  ShowAtOnce();
}

Ref<Graphic> Selectable::targetGraphic() const { return m_targetGraphic ? m_targetGraphic : DefaultTargetGraphic(); }

Ref<Graphic> Selectable::DefaultTargetGraphic() const { return FindOn<Graphic>(node()); }

void Selectable::set_targetGraphic(const Ref<Graphic>& value) {
  if (m_targetGraphic == value) return;
  ClearLooks();
  m_targetGraphic = value;
  ShowAtOnce();
}

void Selectable::Select() {
  if (const Ref<EventSystem> events = EventSystem::current()) events->set_selected(&node());
}

void Selectable::RefreshState() {
  if (!isActiveAndEnabled()) return;
  const SelectionState state = FindState();
  // The state is stored before the transition runs, so a refresh from within it does not start the
  // same one again.
  if (std::exchange(m_state, state) != state) DoStateTransition(state, false);
}

bool Selectable::Handles(UiEvent kind) const {
  using enum UiEvent;
  return kind == PointerEnter || kind == PointerExit || kind == PointerDown || kind == PointerUp ||
         kind == UiEvent::Select || kind == Deselect;
}

void Selectable::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  // A pointer may have come or gone down while it was off, so the counts stop at 0.
  if (kind == UiEvent::PointerEnter) ++m_pointersInside;
  if (kind == UiEvent::PointerExit) m_pointersInside = std::max(m_pointersInside - 1, 0);
  // Presses are counted, not flagged: with two fingers down, lifting one leaves 1 and the control
  // stays pressed.
  if (kind == UiEvent::PointerUp && data->button == 0) m_pointersDown = std::max(m_pointersDown - 1, 0);
  if (kind == UiEvent::PointerDown && data->button == 0) {
    // Counted before Select, whose event refreshes the state from within this call. That refresh
    // then finds Pressed and does not pass through Selected first.
    ++m_pointersDown;
    if (IsInteractable()) Select();
  }
  RefreshState();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  const Ref<Graphic> target = targetGraphic();
  if (m_transition == Transition::ColorTint && target) {
    target->FadeTint(TintOf(m_colors, state), instant ? 0.f : m_colors.fadeDuration);
  } else if (m_transition == Transition::SpriteSwap && image()) {
    image()->set_overrideSprite(SpriteOf(m_spriteState, state));
  } else if (Animator* animator = m_transition == Transition::Animation ? FindOn<Animator>(node()) : nullptr) {
    const std::string name = TypeOf<SelectionState>().NameOf(static_cast<int>(state));
    // An animator without a state of that name keeps playing what it has.
    if (animator->HasState(Animator::StringToHash(name))) animator->Play(name);
  }
}

void Selectable::OnDisable() {
  // The matching exit or release may not arrive while it is off, and a leftover count would show
  // it as pressed later.
  m_pointersInside = m_pointersDown = 0;
  m_state = SelectionState::Normal;
  ClearLooks();
}

SelectionState Selectable::FindState() const {
  // The order of the tests sets the priority. A selected control under a pointer shows Selected,
  // not Highlighted, and a disabled one shows Disabled even while held.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointersDown > 0) return SelectionState::Pressed;
  const Ref<EventSystem> events = EventSystem::current();
  if (events && events->selected() == &node()) return SelectionState::Selected;
  return m_pointersInside > 0 ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::ShowAtOnce() {
  if (!isActiveAndEnabled()) return;
  m_state = FindState();
  DoStateTransition(m_state, true);
}

void Selectable::ClearLooks() {
  // White is the tint that changes nothing. An animation has nothing to take off here.
  if (m_transition == Transition::ColorTint && targetGraphic()) targetGraphic()->set_tint(Color::white);
  if (m_transition == Transition::SpriteSwap && image()) image()->set_overrideSprite(nullptr);
}

bool Button::Handles(UiEvent kind) const {
  return kind == UiEvent::PointerClick || kind == UiEvent::Submit || Selectable::Handles(kind);
}

void Button::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  if (kind != UiEvent::PointerClick && kind != UiEvent::Submit) return Selectable::OnUiEvent(kind, data);
  // A submit sent without data gets a blank one whose button is 0, so it passes this test like a
  // left click.
  if (data->button == 0) OnClick(data);
}

void Button::OnClick(const Ref<PointerEventData>&) {
  if (IsInteractable()) m_onClick.Invoke();
}

void Button::DropReferences() {
  Selectable::DropReferences();
  // Callbacks may hold references that lead back to this button, so they go along with the target.
  m_onClick.RemoveAllListeners();
}

}  // namespace Engine

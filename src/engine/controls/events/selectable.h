#pragma once

#include "base/event.h"
#include "engine/controls/events/ui_event.h"
#include "engine/controls/graphics/image.h"

namespace Engine {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

/// `Animation` plays the state of the node's `Animator` that is named like the selection state.
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
  STORED Color normalColor = Color::white;
  STORED Color highlightedColor{0.96f, 0.96f, 0.96f};
  STORED Color pressedColor{0.78f, 0.78f, 0.78f};
  STORED Color selectedColor{0.96f, 0.96f, 0.96f};
  STORED Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  STORED float colorMultiplier = 1.f;
  STORED float fadeDuration = 0.1f;
};

/// A state without a sprite shows the image's own.
struct SpriteState {
  STORED Ref<Sprite> highlightedSprite;
  STORED Ref<Sprite> pressedSprite;
  STORED Ref<Sprite> selectedSprite;
  STORED Ref<Sprite> disabledSprite;
};

/// How keys and pads move the selection away from a control. Only stored for now: no step of the event system moves
/// the selection by it.
enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

struct Navigation {
  STORED NavigationMode mode = NavigationMode::Automatic;
  bool operator==(const Navigation&) const = default;
};

/// A control that shows whether it is pointed at, pressed, selected or disabled.
class Selectable : public Control, public IUiEventHandler {
 public:
  PROPERTY bool interactable() const { return m_interactable; }
  void set_interactable(bool value);
  /// False too below a `CanvasGroup` that is not interactable.
  bool IsInteractable() const;
  PROPERTY SelectionState state() const { return m_state; }

  PROPERTY Transition transition() const { return m_transition; }
  void set_transition(Transition value);
  PROPERTY const ColorBlock& colors() const { return m_colors; }
  void set_colors(const ColorBlock& value);
  PROPERTY const SpriteState& spriteState() const { return m_spriteState; }
  void set_spriteState(const SpriteState& value);
  PROPERTY const Navigation& navigation() const { return m_navigation; }
  void set_navigation(const Navigation& value) { m_navigation = value; }
  /// What shows the state: the one that was set, or else `DefaultTargetGraphic`.
  PROPERTY Ref<Graphic> targetGraphic() const;
  void set_targetGraphic(const Ref<Graphic>& value);
  /// The target, if that is an image.
  PROPERTY Ref<Image> image() const { return Cast<Image>(targetGraphic()); }

  /// Makes it the event system's selected node.
  void Select();

  /// Runs the transition if the state is no longer the one shown.
  NATIVE void RefreshState();
  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  /// Runs when it is switched on and at every change of the state or its looks, whatever the kind of transition.
  virtual void DoStateTransition(SelectionState state, bool instant);
  /// The target while none is set, as in a template that leaves it out: the graphic of its own node.
  virtual Ref<Graphic> DefaultTargetGraphic() const;

  void OnEnable() override { ShowAtOnce(); }
  void OnDisable() override;
  void OnParentChanged() override { RefreshState(); }
  void DropReferences() override { m_targetGraphic = nullptr; }

 private:
  SelectionState FindState() const;
  void ShowAtOnce();
  /// Takes its tint or sprite off the target.
  void ClearLooks();

  STORED bool m_interactable = true;
  STORED Transition m_transition = Transition::ColorTint;
  STORED ColorBlock m_colors;
  STORED SpriteState m_spriteState;
  STORED Navigation m_navigation;
  STORED Ref<Graphic> m_targetGraphic;
  SelectionState m_state = SelectionState::Normal;
  int m_pointersInside = 0;
  int m_pointersDown = 0;
};

/// Clicked by a finger, the left mouse button, or Return while it is selected.
class Button : public Selectable {
 public:
  PROPERTY Event<void()>& onClick() { return m_onClick; }

  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  /// Fires `onClick` if it is interactable.
  virtual void OnClick(const Ref<PointerEventData>& data);
  void DropReferences() override;

 private:
  Event<void()> m_onClick;
};

}  // namespace Engine

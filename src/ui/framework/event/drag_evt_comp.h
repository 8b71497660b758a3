#pragma once

#include "base/math/geometry.h"
#include "ui/framework/event/ui_evt_comp.h"

namespace Engine {
class Camera;
class Node;
class ScrollRect;
}  // namespace Engine

namespace UI::UiEvent {

/// The event component of `BeginDrag`, `Drag` and `EndDrag`: it moves the widget, or a copy of it, with the pointer,
/// keeps it inside its area and raises the three events. Positions are anchored positions in the root canvas's units.
/// The area, its widened form, the parent's place in the canvas and the clamp bounds are cached and recomputed after a
/// setting changes, after `Reposition` and when the node gets a new parent; the bounds also at each press.
///
/// A copy is owned by the component from the press to the end of the drag, and also goes when the component or the
/// widget is switched off or destroyed meanwhile.
class DragEvtComp : public UiEvtCompBase {
 public:
  /// Where a dragged widget may go.
  enum class EDragableAreaType : int32_t {
    /// The root canvas.
    Screen = 0,
    /// The parent widget.
    Parent = 1,
    /// `dragableRect`, as the caller set it.
    Custom = 2,
    /// Anywhere.
    Infinite = 3,
  };

  /// How much of a dragged widget must stay in its area.
  enum class EDragBorderType : int32_t {
    /// All of it.
    Inner = 0,
    /// `minPixelWhenBorder` units of it.
    Border = 1,
  };

  /// What a drag moves.
  enum class EDragTargetType : int32_t {
    Self = 0,
    /// A copy drawn above the panels, destroyed when the drag ends.
    Clone = 1,
    /// Nothing; only the events are raised.
    None = 2,
  };

  /// The moved widget: the widget itself, the copy's widget, or none.
  PROPERTY Ref<MUI::MUIBase> dragUI();
  PROPERTY virtual bool dragClone() const { return m_DragTargetType == EDragTargetType::Clone; }
  /// True gives `Clone`, false `Self`.
  virtual void set_dragClone(bool value);
  PROPERTY virtual bool dragNone() const { return m_DragTargetType == EDragTargetType::None; }
  /// True gives `None`, false `Self`.
  virtual void set_dragNone(bool value);
  PROPERTY virtual EDragTargetType dragTargetType() const { return m_DragTargetType; }
  virtual void set_dragTargetType(EDragTargetType value) { m_DragTargetType = value; }
  /// A press lower than this many units below the widget's top edge, or above it, drags nothing.
  PROPERTY virtual int dragAvailableMaxHeight() const { return m_dragAvailableMaxHeight; }
  virtual void set_dragAvailableMaxHeight(int value) { m_dragAvailableMaxHeight = value; }

  /// A change re-clamps at once; setting the same value does nothing.
  PROPERTY EDragableAreaType dragableAreaType() const { return m_DragableAreaType; }
  void set_dragableAreaType(EDragableAreaType value);
  PROPERTY EDragBorderType dragBorderType() const { return m_DragBorderType; }
  void set_dragBorderType(EDragBorderType value);
  PROPERTY float minPixelWhenBorder() const { return m_MinPixelWhenBorder; }
  void set_minPixelWhenBorder(float value);
  /// The area, in the space of the root canvas (of the parent in `Parent` mode). Only `Custom` takes a new one, and
  /// then re-clamps.
  PROPERTY Engine::Rect dragableRect();
  void set_dragableRect(const Engine::Rect& value);
  /// The area widened so that `Border` mode lets all but `minPixelWhenBorder` units of the widget out.
  PROPERTY Engine::Rect logicDragableRect();
  /// Where copies go; the parent of the component's node unless set.
  PROPERTY Ref<Engine::Node> cloneParent();
  void set_cloneParent(const Ref<Engine::Node>& value) { m_CloneParent = value; }
  PROPERTY Ref<MUI::MUIBase> uiRoot();
  PROPERTY Ref<Engine::Camera> uiUCamera();

  /// Forgets the area and the bounds, then clamps.
  virtual void Reposition();
  /// Recomputes the area of the screen or parent modes.
  virtual void CalDragableRect();
  /// Keeps the moved widget inside the widened area.
  virtual void Clamp();
  /// At the start of a drag: where the parent lies, whether this press may drag, the press offset, and the copy.
  virtual void OnDragPointerDown(const Ref<Engine::PointerEventData>& eventData);

 protected:
  bool TakesKind(Engine::UiEvent kind) const override;
  void OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;
  void OnParentChanged() override;
  void OnDisable() override { DestroyClone(); }
  void OnDestroy() override { DestroyClone(); }
  void DropReferences() override;

  virtual void OnBeginDrag(const Ref<Engine::PointerEventData>& eventData);
  virtual void OnDrag(const Ref<Engine::PointerEventData>& eventData);
  virtual void OnPointerUp(const Ref<Engine::PointerEventData>& eventData);
  virtual void OnEndDrag(const Ref<Engine::PointerEventData>& eventData);

 private:
  /// The pointer in the root canvas's space, if the canvas's plane is hit.
  bool PointInRoot(const Engine::Vector2& screenPoint, Engine::Vector2& point);
  void MakeClone();
  /// At once where listeners come next; at the end of the frame where the engine is walking the tree.
  void DestroyClone(bool now = false);
  void ForgetArea();

  STORED EDragableAreaType m_DragableAreaType = EDragableAreaType::Infinite;
  STORED EDragBorderType m_DragBorderType = EDragBorderType::Border;
  STORED EDragTargetType m_DragTargetType = EDragTargetType::Clone;
  Ref<Engine::Node> m_CloneObjForDrag;
  Weak<MUI::MUIBase> m_CloneUI;
  bool m_dragAvailable = true;
  STORED int m_dragAvailableMaxHeight = 5000;
  STORED Engine::Rect m_DragableRect;
  bool m_ValidRect = false;
  STORED float m_MinPixelWhenBorder = 10.f;
  Engine::Rect m_LogicDragableRect;
  bool m_ValidLogicRect = false;
  Engine::Vector2 m_Offset;
  Engine::Vector2 m_ParentPointInCanvas;
  bool m_ValidParentPt = false;
  STORED Weak<Engine::Node> m_CloneParent;
  float m_XMin = 0.f;
  float m_XMax = 0.f;
  float m_YMin = 0.f;
  float m_YMax = 0.f;
  bool m_ValidClamp = false;
};

/// Hands the drags on its node to an enclosing scroll view, so that dragging an item scrolls its list.
class DragEventShare : public Engine::Component, public Engine::IUiEventHandler {
 public:
  PROPERTY Ref<Engine::ScrollRect> parentScrollRect() const { return m_parentScrollRect.Lock(); }
  void set_parentScrollRect(const Ref<Engine::ScrollRect>& value) { m_parentScrollRect = value; }

  NATIVE bool Handles(Engine::UiEvent kind) const override;
  NATIVE void OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;

 private:
  STORED Weak<Engine::ScrollRect> m_parentScrollRect;
};

}  // namespace UI::UiEvent

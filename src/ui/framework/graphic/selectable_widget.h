#pragma once

#include "base/annotations.h"
#include "engine/controls/events/selectable.h"
#include "engine/scene/node.h"

namespace UI::UControl {

/// What a button or toggle control tells the widget that sits on its node. The widget is a component of that node;
/// the control finds it there when it is created, or the widget hands itself over.
class NATIVE ISelectableWidget {
 public:
  /// The control's state changed: the widget asks it for `umState` and shows that state's skins.
  virtual void OnMStateChange() = 0;

 protected:
  ~ISelectableWidget() = default;
};

/// A toggle's widget also decides whether a click may switch it.
class NATIVE IToggleWidget : public ISelectableWidget {
 public:
  virtual bool IsInteractable() = 0;

 protected:
  ~IToggleWidget() = default;
};

/// A control's link to its widget. Weak: the widget owns its node's controls, not the other way round.
template <class Widget>
class NATIVE WidgetLink {
 public:
  /// Takes the first component of the node that is such a widget, if the link is empty.
  void FindOn(const Engine::Node& node) {
    if (get()) return;
    for (const Ref<Engine::Component>& component : node.components()) {
      if (auto* widget = dynamic_cast<Widget*>(component.get())) return Set(component, widget);
    }
  }
  /// None, or a component that is not such a widget, empties the link.
  void Set(const Ref<Engine::Component>& component) { Set(component, dynamic_cast<Widget*>(component.get())); }

  /// Null once the widget is destroyed.
  Widget* get() const { return m_component ? m_widget : nullptr; }
  /// Keeps the widget alive over a call that may destroy it.
  Ref<Engine::Component> Lock() const { return m_component.Lock(); }

 private:
  void Set(const Ref<Engine::Component>& component, Widget* widget) {
    m_component = widget ? component : nullptr;
    m_widget = widget;
  }

  Weak<Engine::Component> m_component;
  Widget* m_widget = nullptr;
};

}  // namespace UI::UControl

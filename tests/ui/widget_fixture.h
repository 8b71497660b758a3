#pragma once

#include <string>

#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/layers.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/core/m_ui_base.h"

/// An engine whose UI framework is set up, and a way to put widgets on new UI nodes.
struct WidgetFixture : TestEngine {
  WidgetFixture() {
    IU::InstMgrs();
    UI::MUI::MComp::set_unVisibleLayer(Engine::Layers::Find("UIHide"));
  }

  /// A widget on a new UI node on the UI layer, under `parent` or at the root.
  template <class T = UI::MUI::MUIBase>
  static Ref<T> Make(const std::string& name, Engine::Node* parent = nullptr) {
    const Ref<Engine::Node> node = parent ? New<Engine::Node>(name, *parent) : New<Engine::Node>(name);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node);
    return node->AddComponent<T>();
  }
  template <class T = UI::MUI::MUIBase>
  static Ref<T> Make(const std::string& name, const Ref<UI::MUI::MComp>& parent) {
    return Make<T>(name, &parent->node());
  }
  /// A plain UI node, which carries no widget.
  static Ref<Engine::Node> Plain(const std::string& name, Engine::Node& parent) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, parent);
    Engine::RectTransform::Of(*node);
    return node;
  }
};

#pragma once

#include <string>

#include "engine/controls/graphics/mask.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/scroll/m_scroll_view.h"

/// A panel with a scroll view in it: a grey frame at `place` whose left part is a masked viewport of the given size
/// and whose right 20 units hold a vertical scrollbar. The content hangs from the viewport's top left corner.
struct ScrollFixture : TestCanvas {
  explicit ScrollFixture(int width = 200, int height = 200)
      : TestCanvas(Engine::Options::Display::Offscreen, width, height) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
    root->AddComponent<UI::MUI::MCanvas>();
    const Ref<Engine::Node> layerNode = Plain("Layer", root, {0, 0, float(width), float(height)});
    layer = layerNode->AddComponent<UI::MUI::MLayer>();
    panel = Plain("Panel", layerNode, {0, 0, float(width), float(height)})->AddComponent<UI::MUI::MPanel>();
  }

  static Ref<Engine::Node> Plain(const std::string& name, const Ref<Engine::Node>& parent, const Rect& place) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, *parent);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node).Place(Vector2::zero, place.position(), place.size());
    return node;
  }

  /// The scroll view, with its widget.
  template <class Widget = UI::MUI::MScrollView>
  Ref<Widget> View(const Rect& place, const Vector2& contentSize) {
    Build(place, contentSize);
    return frame->AddComponent<Widget>();
  }
  /// The scroll view's nodes and control, without its widget, so that templates can go into the content first.
  void Build(const Rect& place, const Vector2& contentSize) {
    frame = AddBox({place.x, place.y, place.width + 20, place.height}, &panel->node(), Color(0.25f, 0.25f, 0.25f));
    frame->set_name("Scroll");
    control = frame->AddComponent<Engine::ScrollRect>();
    viewport = AddBox({0, 0, place.width, place.height}, frame, Color(0.1f, 0.1f, 0.3f));
    viewport->set_name("Viewport");
    viewport->AddComponent<Engine::Mask>();
    viewport->AddComponent<UI::MUI::MImage>();
    content = Plain("Content", viewport, {0, 0, 0, 0});
    Engine::RectTransform::Of(*content).Place({0, 1}, Vector2::zero, contentSize);
    Engine::RectTransform::Of(*content).set_pivot({0, 1});
    content->AddComponent<UI::MUI::MRect>();

    const Ref<Engine::Node> barNode = AddBox({place.width, 0, 20, place.height}, frame, Color(0.4f, 0.4f, 0.4f));
    bar = barNode->AddComponent<Engine::Scrollbar>();
    bar->set_direction(Engine::SlideDirection::BottomToTop);
    const Ref<Engine::Node> area = AddBox({0, 0, 20, place.height}, barNode, Color::clear);
    area->AddComponent<UI::MUI::MRect>();
    const Ref<Engine::Node> handle = AddBox({0, 0, 0, 0}, area, Color::white);
    bar->set_handle(&Engine::RectTransform::Of(*handle));
    barNode->AddComponent<UI::MUI::MScrollbar>();

    control->set_viewport(&Engine::RectTransform::Of(*viewport));
    control->set_content(&Engine::RectTransform::Of(*content));
    control->set_verticalScrollbar(bar);
  }

  Ref<UI::MUI::MLayer> layer;
  Ref<UI::MUI::MPanel> panel;
  Ref<Engine::Node> frame, viewport, content;
  Ref<Engine::ScrollRect> control;
  Ref<Engine::Scrollbar> bar;
};

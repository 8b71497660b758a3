#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/controls/graphics/image.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "support/test_input.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"

/// The game's screen at its design size, one unit a pixel, drawn off screen: the UI's start-up, a panel layer (2) and
/// the information layer (3). A test fails when the log has an error left in it at the end.
struct GameCanvas : TestEngine {
  GameCanvas() : TestEngine(Engine::Options::Display::Offscreen, 1334, 750) {
    New<Engine::Node>("UICamera")->AddComponent<Engine::Camera>()->set_backgroundColor(Color::black);
    GIU::PreInit();
    GIU::screenMgr->Init();
    GIU::panelCtrl->set_layerMaxNum(4);
    GIU::panelCtrl->Init();
    const Ref<UI::MUI::MUIBase> layers = GIU::screenMgr->mainUICon();
    GIU::panelCtrl->SetLayerTf(2, GIU::panelCtrl->CreateUILayer("Panels", layers, 200));
    GIU::panelCtrl->SetLayerTf(3, GIU::panelCtrl->CreateUILayer("Info", layers, 500));
  }
  ~GameCanvas() { EXPECT_EQ(log.Errors(), ""); }

  static Ref<Engine::Node> PanelLayer() { return GIU::panelCtrl->GetLayerTf(2); }
  static Ref<Engine::Node> InfoLayer() { return GIU::panelCtrl->GetLayerTf(3); }

  /// A coloured box of that size centred at `offset` from its parent's centre.
  static Ref<Engine::Node> Box(Engine::Node& parent, const Vector2& offset, const Vector2& size, const Color& color) {
    const auto node = New<Engine::Node>("Box", parent);
    node->set_layer(parent.layer());
    Engine::RectTransform::Of(*node).Place({0.5f, 0.5f}, offset, size);
    node->AddComponent<Engine::Image>()->set_color(color);
    return node;
  }
  template <class T>
  static Ref<T> Widget(Engine::Node& parent, const Vector2& offset, const Vector2& size, const Color& color) {
    return Box(parent, offset, size, color)->AddComponent<T>();
  }

  /// Where a node's position is on the screen.
  static Vector2 At(const Engine::Node& node) {
    return Vector2(GIU::screenMgr->uiCamera()->WorldToScreenPoint(node.position()));
  }
  static Color Pixel(const Vector2& at) {
    return Engine::Graphics::screen().ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  /// Saves the last frame as <name>.png in the folder that WAYFARER_SCREENSHOTS names, if any.
  static void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS"))
      Engine::Graphics::SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }

  void Tap(const Vector2& at) {
    TestInput::Tap(at);
    RunFrames(2);
  }
  void DragFromTo(const Vector2& from, const Vector2& to, bool hold = false) {
    TestInput::DragFromTo(
        from, to, [this](int count) { RunFrames(count); }, hold);
  }
};

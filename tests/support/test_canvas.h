#pragma once

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/image.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/graphics.h"
#include "support/test_engine.h"
#include "support/test_input.h"

/// An engine with an event system, and a root canvas of one unit a pixel on a camera that clears to black.
class TestCanvas : public TestEngine {
 public:
  explicit TestCanvas(Engine::Options::Display display = Engine::Options::Display::Offscreen, int width = 200,
                      int height = 200)
      : TestEngine(display, width, height) {
    camera->set_orthographic(true);
    camera->set_backgroundColor(Color::black);
    camera->set_cullingMask(Engine::Layers::MaskOf(Engine::Layers::UI));
    root->set_layer(Engine::Layers::UI);
    root->AddComponent<Engine::GraphicRaycaster>();
    canvas->set_worldCamera(camera);
  }

  /// On a new node, at a place measured from its parent's bottom left.
  template <class T>
  Ref<T> Add(const Rect& place, const Ref<Engine::Node>& parent = nullptr, const Color& color = Color::white) {
    const Ref<T> graphic = New<Engine::Node>("Graphic", parent ? *parent : *root)->template AddComponent<T>();
    graphic->rectTransform().Place(Vector2::zero, place.position(), place.size());
    graphic->set_color(color);
    return graphic;
  }
  Ref<Engine::Node> AddBox(const Rect& place, const Ref<Engine::Node>& parent = nullptr,
                           const Color& color = Color::white) {
    return &Add<Engine::Image>(place, parent, color)->node();
  }

  void Tap(const Vector2& at) {
    TestInput::Tap(at);
    RunFrames(2);
  }
  static Color Pixel(int x, int y) { return Engine::Graphics::screen().ReadPixel(x, y); }
  /// Saves the last frame as <name>.png in the folder that WAYFARER_SCREENSHOTS names, if any.
  static void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS"))
      Engine::Graphics::SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }

  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
  const Ref<Engine::EventSystem> events = camera->node().AddComponent<Engine::EventSystem>();
  const Ref<Engine::Node> root = New<Engine::Node>("Canvas");
  const Ref<Engine::Canvas> canvas = root->AddComponent<Engine::Canvas>();
};

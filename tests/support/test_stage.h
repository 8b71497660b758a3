#pragma once

#include <gtest/gtest.h>

#include "engine/render/camera/camera.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

/// An engine that draws, for tests that look at pixels. Its main camera stands at z = -10, clears to opaque black and
/// sees, orthographically, x and y from -4 to 4. A test fails when the engine's log has an error left in it at the end.
class TestStage : public TestEngine {
 public:
  explicit TestStage(int size = 64) : TestEngine(Engine::Options::Display::Offscreen, size, size), camera(AddCamera()) {
    camera->node().set_tag("MainCamera");
  }
  ~TestStage() { EXPECT_EQ(log.Errors(), ""); }

  /// Another camera like the main one.
  static Ref<Engine::Camera> AddCamera() {
    const auto node = New<Engine::Node>("Camera");
    node->set_position({0.f, 0.f, -10.f});
    const auto camera = node->AddComponent<Engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(4.f);
    camera->set_backgroundColor(Color::black);
    return camera;
  }

  static Ref<Engine::MeshRenderer> AddShape(Engine::PrimitiveType shape, const Ref<Engine::Material>& material,
                                            const Vector3& position, const Vector3& scale = Vector3::one) {
    const auto node = New<Engine::Node>("Shape");
    node->set_position(position);
    node->set_localScale(scale);
    node->AddComponent<Engine::MeshFilter>()->set_sharedMesh(Engine::Primitives::CreateMesh(shape));
    const auto renderer = node->AddComponent<Engine::MeshRenderer>();
    renderer->set_sharedMaterial(material);
    return renderer;
  }

  /// A square that faces the camera.
  static Ref<Engine::MeshRenderer> AddSquare(const Ref<Engine::Material>& material, const Vector3& position = {},
                                             float size = 2.f) {
    return AddShape(Engine::PrimitiveType::Quad, material, position, Vector3::one * size);
  }

  /// The colour goes to "_Color" or "_TintColor", whichever the shader has.
  static Ref<Engine::Material> MakeMaterial(const Color& color, std::string_view shader = "Unlit/Color") {
    const auto material = New<Engine::Material>(Engine::Shader::Find(shader));
    material->SetColor(material->HasProperty("_TintColor") ? "_TintColor" : "_Color", color);
    return material;
  }

  /// What the last frame shows where the main camera sees a world point.
  Color ColorAt(const Vector3& point) const {
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    return Engine::Graphics::screen().ReadPixel(Engine::Math::FloorToInt(pixel.x), Engine::Math::FloorToInt(pixel.y));
  }

  const Ref<Engine::Camera> camera;
};

/// Compares red, green and blue.
inline testing::AssertionResult LooksLike(const Color& seen, const Color& expected, float tolerance = 0.02f) {
  const Vector3 difference = Vector3::Abs(Vector3((seen - expected).ToVector4()));
  if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "saw " << seen.r << ", " << seen.g << ", " << seen.b;
}

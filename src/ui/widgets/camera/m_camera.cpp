/*
 * Implements the camera widget's checked and partial writes; each goes through `Camera`, which
 * looks the weakly held camera up anew and throws when it is gone.
 */
#include "ui/widgets/camera/m_camera.h"

namespace UI::MUI {

Engine::Camera& MCamera::Camera() const {
  const Ref<Engine::Camera> camera = uCamera();
  if (!camera) throw NullReference("{} has no camera", node().name());
  return *camera;
}

void MCamera::OnAwake() {
  MUIInterActiveBase::OnAwake();
  if (!m_uCamera) m_uCamera = node().GetComponent<Engine::Camera>();
}

void MCamera::set_clearFlagsNum(int value) {
  // A cast would accept any integer, so the range is tested first: 0 and 5 throw before the camera
  // is touched.
  if (value < static_cast<int>(Engine::CameraClearFlags::Skybox) ||
      value > static_cast<int>(Engine::CameraClearFlags::Nothing)) {
    throw InvalidArgument("clearFlagsNum {} is no clear flag", value);
  }
  set_clearFlags(static_cast<Engine::CameraClearFlags>(value));
}

void MCamera::set_backgroundRGB(const Engine::Color& value) {
  Engine::Camera& camera = Camera();
  // Writing (1, 0, 0, 1) over a background with alpha 0.5 gives (1, 0, 0, 0.5).
  camera.set_backgroundColor(Engine::Color(value.r, value.g, value.b, camera.backgroundColor().a));
}

void MCamera::set_backgroundAlpha(float value) {
  Engine::Camera& camera = Camera();
  Engine::Color color = camera.backgroundColor();
  color.a = value;
  camera.set_backgroundColor(color);
}

void MCamera::set_renderingPathNum(int value) {
  // Only 0 and 1 pass; -1 or 2 throws and the path stays as it was.
  if (value < static_cast<int>(Engine::RenderingPath::VertexLit) ||
      value > static_cast<int>(Engine::RenderingPath::Forward)) {
    throw InvalidArgument("renderingPathNum {} is no rendering path", value);
  }
  set_renderingPath(static_cast<Engine::RenderingPath>(value));
}

}  // namespace UI::MUI

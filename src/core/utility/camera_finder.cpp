/*
 * Gives out the chosen camera or the engine's, and copies the pose of the chosen one only, without
 * that fallback.
 */
#include "core/utility/camera_finder.h"

#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"

using Engine::Camera;

Ref<Camera> CameraFinder::main() { return ms_main ? ms_main.Lock() : Camera::main(); }

void CameraFinder::set_main(const Ref<Camera>& camera) { ms_main = camera; }

void CameraFinder::OnBeforeLateUpate() {
  const Ref<Camera> camera = ms_main.Lock();
  isMainActiveAndEnabled = camera && camera->isActiveAndEnabled();
  // The pose fields keep their last values; only the flag has changed.
  if (!camera) return;
  mainPos = camera->node().position();
  mainForward = camera->node().forward();
  mainRot = camera->node().rotation();
  mainFov = camera->fieldOfView();
}

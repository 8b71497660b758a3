/*
 * Answers whether nodes and points can be seen, and switches renderers or materials for everything
 * below a node. `IsVisible` works with the frustum stored by `InitFrustumPlanes`, which has to be
 * called again once the camera has moved, while `IsInView` asks the main camera each time.
 */
#include "world/objects/render_object_interface.h"

#include <algorithm>

#include "engine/render/camera/camera.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

using namespace Engine;

namespace {

std::vector<Ref<Renderer>> RenderersOf(const Ref<Node>& node) {
  // The empty list lets the callers loop without a check of their own.
  return node ? node->GetComponentsInChildren<Renderer>() : std::vector<Ref<Renderer>>();
}

}  // namespace

void RenderObjectInterface::InitFrustumPlanes() { m_CameraPlanes = Camera::main()->frustum(); }

bool RenderObjectInterface::IsVisible(const Ref<Node>& gameObject) const {
  if (!gameObject) return false;
  if (!m_CameraPlanes) throw InvalidOperation("IsVisible needs InitFrustumPlanes first");
  // One bounding box that meets the frustum is enough. Things hidden behind others count as
  // visible too.
  return std::ranges::any_of(RenderersOf(gameObject),
                             [&](const auto& renderer) { return m_CameraPlanes->Intersects(renderer->bounds()); });
}

bool RenderObjectInterface::IsInView(const Vector3& worldPos) const {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return false;
  const Vector3 direction = (worldPos - camera->node().position()).normalized();
  const Vector3 point = camera->WorldToViewportPoint(worldPos);
  // The dot product is needed because a point behind the camera can also project into the range
  // from 0 to 1. Points on the picture's edge count as inside.
  return Vector3::Dot(direction, camera->node().forward()) > 0.f && point.x >= 0.f && point.x <= 1.f &&
         point.y >= 0.f && point.y <= 1.f;
}

void RenderObjectInterface::SetVisible(const Ref<Node>& gameObject, bool bVisible) {
  for (const Ref<Renderer>& renderer : RenderersOf(gameObject)) renderer->set_enabled(bVisible);
}

void RenderObjectInterface::ReplaceMaterial(const Ref<Node>& gameObject, const Ref<Material>& material) {
  for (const Ref<Renderer>& renderer : RenderersOf(gameObject)) {
    // The number of slots is kept: a renderer with three gets the same material three times, and
    // one with none gets a single slot.
    renderer->set_sharedMaterials(std::vector(std::max<size_t>(renderer->sharedMaterials().size(), 1), material));
  }
}

bool RenderObjectInterface::IsChildGameObject(const Ref<Node>& rawObject, const Ref<Node>& compareObject) const {
  return rawObject && compareObject && compareObject->IsChildOf(*rawObject);
}

/*
 * Passes the draws of one render on to its draw list, with the distance to sort them by, and keeps
 * the sources that add draws of their own through the view. A view only refers to its list, which
 * must outlive it.
 */
#include "engine/render/pipeline/render_view.h"

#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/render/internal/draw_list.h"

namespace Engine {
namespace {

std::vector<DrawSource*>& Sources() {
  // Never freed, so a source removed during static destruction still finds it.
  static auto& sources = *new std::vector<DrawSource*>;
  return sources;
}

}  // namespace

RenderView::RenderView(Camera* camera, const Matrix4x4& worldToCamera, const Matrix4x4& projection, DrawList& draws)
    : m_camera(camera),
      m_worldToCamera(worldToCamera),
      m_cameraToWorld(worldToCamera.inverse()),
      m_projection(projection),
      m_frustum(camera ? camera->cullingMatrix() : projection * worldToCamera),
      m_mask(camera ? camera->cullingMask() : Layers::EveryMask),
      m_draws(draws) {}

void RenderView::Submit(const DrawCall& draw) { m_draws.Add(draw, SortingDistanceTo(draw.bounds.center)); }

void RenderView::SubmitDecal(const DrawCall& draw) { m_draws.AddDecal(draw); }

void RenderView::Project(const Frustum& volume, int layerMask, Material& material, const PropertySheet* properties) {
  m_draws.Project(volume, layerMask, material, properties);
}

float RenderView::SortingDistanceTo(const Vector3& point) const {
  const Vector3 inCamera = m_worldToCamera.MultiplyPoint3x4(point);
  // An orthographic projection has 0 here, and a point at z = -5 sorts by 5, as the camera looks
  // down negative z. In a perspective, (3, 0, -4) sorts by 9 + 16 = 25.
  const bool isOrthographic = m_projection(3, 2) == 0.f;
  return isOrthographic ? -inCamera.z : inCamera.sqrMagnitude();
}

void DrawSource::Add(DrawSource& source) {
  // A source added twice is thus asked once, at its new place at the end.
  Remove(source);
  Sources().push_back(&source);
}

void DrawSource::Remove(DrawSource& source) { std::erase(Sources(), &source); }

void DrawSource::AskAll(void (DrawSource::*submit)(RenderView&), RenderView& view) {
  // Walked by index, since a source added meanwhile may reallocate the vector.
  for (size_t i = 0; i < Sources().size(); ++i) Guarded([&] { (Sources()[i]->*submit)(view); });
}

}  // namespace Engine

/*
 * Fits a root canvas to its camera's picture or to the screen, and turns a picture size into a
 * scale. Most changes lead to FitToScreen, which picks the scale factor, lets Pose place the node
 * and then drives the rectangle. When the scale has changed, RebuildGraphics marks the graphics
 * below as dirty. Setters write to the canvas they are called on, while the getters of the same
 * names read the root's fields.
 */
#include "engine/controls/canvas/canvas.h"

#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/controls/internal/canvas_batcher.h"
#include "engine/controls/internal/canvas_system.h"
#include "engine/controls/internal/find_component.h"
#include "engine/controls/internal/hit_test.h"
#include "engine/platform/application.h"
#include "engine/render/camera/camera.h"

namespace Engine {
namespace {

constexpr float kMinScale = 0.01f;
constexpr float kMaxScale = 100.f;

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// The search starts at the parent, or the canvas would find itself.
bool Canvas::isRootCanvas() const { return !FindAbove<Canvas>(node().parent().get()); }

Canvas& Canvas::rootCanvas() const {
  const Canvas* outer = FindAbove<Canvas>(node().parent().get());
  return outer ? outer->rootCanvas() : const_cast<Canvas&>(*this);
}

void Canvas::set_worldCamera(const Ref<Camera>& value) {
  m_worldCamera = value;
  FitToScreen();
}

void Canvas::set_planeDistance(float value) {
  m_planeDistance = value;
  FitToScreen();
}

void Canvas::set_pixelPerfect(bool value) {
  if (std::exchange(m_pixelPerfect, value) != value) RebuildGraphics();
}

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* scaler = FindOn<CanvasScaler>(rootCanvas().node());
  return scaler ? scaler->referencePixelsPerUnit : Sprite::DefaultPixelsPerUnit;
}

int64_t Canvas::meshRebuilds() { return CanvasSystem::Instance().meshRebuilds(); }

void Canvas::FitToScreen() {
  RectTransform* rect = FindOn<RectTransform>(node());
  if (!rect) return;
  // This comes before the check for being enabled, so even a canvas that is off gives its
  // rectangle back once it is nested.
  if (!isRootCanvas()) return rect->StopDriving();
  if (!isActiveAndEnabled()) return;
  rect->StartDriving();

  const Camera* camera = m_worldCamera.get();
  // At least one pixel each way, as Pose divides by the height.
  const Vector2 pixels = Vector2::Max(Vector2::one, camera ? Vector2(camera->pixelWidth(), camera->pixelHeight())
                                                           : Vector2(Screen::width(), Screen::height()));
  const CanvasScaler* scaler = FindEnabledOn<CanvasScaler>(node());
  const float previousScale = std::exchange(m_scaleFactor, scaler ? scaler->ScaleFor(pixels) : 1.f);
  // Posing and driving may lead to the end of this canvas, so the reference is tested before the
  // members are read again.
  const Ref<Canvas> self(this);
  Pose(pixels);
  // With the default reference of 1334 by 750, a screen of 2668 by 1500 has a scale of 2 and a
  // rectangle of 1334 by 750 units.
  rect->Drive(pixels / m_scaleFactor);
  if (self && m_scaleFactor != previousScale) RebuildGraphics();
}

void Canvas::Pose(const Vector2& pixels) {
  Vector3 position(pixels * 0.5f);
  Quaternion rotation = Quaternion::identity;
  float scale = m_scaleFactor;
  if (const Camera* camera = m_worldCamera.get()) {
    position = camera->node().position() + camera->node().forward() * m_planeDistance;
    rotation = camera->node().rotation();
    // Half the height of the view at the plane. A 60 degree view at distance 100 gives about 57.7,
    // so 1500 pixels span 115.5 world units and each pixel takes 0.077.
    const float halfHeight = camera->orthographic()
                                 ? camera->orthographicSize()
                                 : m_planeDistance * std::tan(camera->fieldOfView() * 0.5f * Math::Deg2Rad);
    scale *= 2.f * halfHeight / pixels.y;
  }

  Node& own = node();
  if (const Ref<Node> parent = own.parent()) {
    position = parent->InverseTransformPoint(position);
    rotation = Quaternion::Inverse(parent->rotation()) * rotation;
    // The node stores a local scale, so the parent's is divided out; a parent flattened to 0 is
    // left alone.
    if (const float outer = parent->lossyScale().y; outer != 0.f) scale /= outer;
  }
  // A write would make every world matrix below stale.
  if (own.localPosition().Equals(position) && own.localRotation().Equals(rotation) &&
      own.localScale().Equals(Vector3::one * scale))
    return;
  own.SetLocalPose(position, rotation, Vector3::one * scale);
}

void Canvas::RebuildGraphics() {
  for (const Ref<Graphic>& graphic : node().GetComponentsInChildren<Graphic>()) {
    if (graphic) graphic->SetVerticesDirty();
  }
}

void Canvas::OnEnable() {
  CanvasSystem::Instance().Add(*this);
  FitToScreen();
  if (isRootCanvas()) RebuildGraphics();
}

void Canvas::OnDisable() {
  CanvasSystem::Instance().Remove(*this);
  m_batcher.reset();
  m_hitTargets.reset();
}

void Canvas::OnDestroy() {
  // OnDisable leaves the rectangle driven; it is let go here.
  if (RectTransform* rect = FindOn<RectTransform>(node())) rect->StopDriving();
}

void CanvasScaler::set_referenceResolution(const Vector2& value) {
  m_referenceResolution = value;
  RefitCanvas();
}

void CanvasScaler::set_matchWidthOrHeight(float value) {
  m_matchWidthOrHeight = value;
  RefitCanvas();
}

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
  const float match = Math::Clamp01(m_matchWidthOrHeight);
  // A weighted geometric mean of both ratios. With ratios of 2 and 1, a match of 0 gives 2, 1
  // gives 1, and 0.5 gives about 1.41.
  const float scale = std::pow(screenSize.x / m_referenceResolution.x, 1.f - match) *
                      std::pow(screenSize.y / m_referenceResolution.y, match);
  // A reference width of 0 with a match of 0 gives infinity, which falls back to 1. The lower
  // clamp keeps FitToScreen from dividing by 0.
  return std::isfinite(scale) ? Math::Clamp(scale, kMinScale, kMaxScale) : 1.f;
}

void CanvasScaler::RefitCanvas() {
  if (Canvas* canvas = FindOn<Canvas>(node())) canvas->FitToScreen();
}

}  // namespace Engine

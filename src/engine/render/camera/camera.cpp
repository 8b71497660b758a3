/*
 * Turns a camera's node pose and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen with them. The conversions work out the matrices and
 * the pixel rectangle afresh on each call, so a moved node or resized target counts at once.
 * Enabling and disabling keep one shared list, which main and allCameras read. Drawing is handed
 * to CameraRender. ScreenPartOf and CropTo form a pair: the rectangle that the first finds for a
 * box is what the second turns into a cropping matrix.
 */
#include "engine/render/camera/camera.h"

#include <algorithm>

#include "base/error.h"
#include "engine/platform/application.h"
#include "engine/render/internal/camera_render.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

// Lower bound for divisors: the clip w of a box corner and the sides of a cropped part.
constexpr float kSmallestLength = 1e-5f;

std::vector<Ref<Camera>>& CamerasThatAreOn() {
  // Allocated and never freed, so a camera that goes off during static destruction still finds the
  // list.
  static auto& cameras = *new std::vector<Ref<Camera>>;
  return cameras;
}

}  // namespace

Ref<Camera> Camera::main() {
  // The list is in the order of enabling, so among several tagged cameras the one that has been on
  // longest wins.
  for (const Ref<Camera>& camera : CamerasThatAreOn()) {
    if (camera->node().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

Ref<Camera> Camera::current() { return CameraRender::CurrentCamera(); }

// This is the live list: turning a camera on or off while looping over it invalidates the
// iterators.
const std::vector<Ref<Camera>>& Camera::allCameras() { return CamerasThatAreOn(); }

float Camera::aspect() const {
  if (m_aspect > 0.f) return m_aspect;
  const PixelRect pixels = pixelRect();
  // An empty target gives 1, which keeps a zero or a division by zero out of the projection.
  return pixels.width > 0 && pixels.height > 0 ? static_cast<float>(pixels.width) / pixels.height : 1.f;
}

PixelRect Camera::pixelRect() const {
  const int width = m_targetTexture ? m_targetTexture->width() : Screen::width();
  const int height = m_targetTexture ? m_targetTexture->height() : Screen::height();
  const auto pixel = [](float share, int size) { return Math::RoundToInt(Math::Clamp01(share) * size); };
  const int x = pixel(m_rect.x, width);
  const int y = pixel(m_rect.y, height);
  // Both edges are rounded and then subtracted, so neighbouring cameras meet without a gap. At
  // 1001 pixels split at 0.3, the left one gets 0 to 300 and the right one starts at 300 and is
  // 701 wide.
  return {x, y, std::max(pixel(m_rect.xMax(), width) - x, 0), std::max(pixel(m_rect.yMax(), height) - y, 0)};
}

std::vector<float> Camera::layerCullDistances() const {
  std::vector<float> distances = m_layerCullDistances;
  // The stored list is empty until set, and the added zeros mean no limit of their own.
  distances.resize(Layers::Count);
  return distances;
}

void Camera::set_layerCullDistances(const std::vector<float>& distances) {
  if (distances.size() != Layers::Count) throw InvalidArgument("{} cull distances for 32 layers", distances.size());
  m_layerCullDistances = distances;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (m_view) return *m_view;
  // Read from the right: move the node to the origin, undo its rotation, then flip z. A point 5
  // units ahead of the node ends at z = -5.
  return Matrix4x4::Scale({1.f, 1.f, -1.f}) * Matrix4x4::Rotate(Quaternion::Inverse(node().rotation())) *
         Matrix4x4::Translate(-node().position());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (m_projection) return *m_projection;
  if (!m_orthographic) {
    // A perspective near plane of 0 or less has no usable depth mapping, so it is raised to 0.001;
    // the orthographic branch takes the value as it is.
    return Matrix4x4::Perspective(m_fieldOfView, aspect(), std::max(m_nearClipPlane, 1e-3f), m_farClipPlane);
  }
  const float halfWidth = m_orthographicSize * aspect();
  return Matrix4x4::Ortho(-halfWidth, halfWidth, -m_orthographicSize, m_orthographicSize, m_nearClipPlane,
                          m_farClipPlane);
}

void Camera::CopyFrom(const Camera& other) {
  m_orthographic = other.m_orthographic;
  m_fieldOfView = other.m_fieldOfView;
  m_orthographicSize = other.m_orthographicSize;
  m_nearClipPlane = other.m_nearClipPlane;
  m_farClipPlane = other.m_farClipPlane;
  m_clearFlags = other.m_clearFlags;
  m_backgroundColor = other.m_backgroundColor;
  m_cullingMask = other.m_cullingMask;
  m_depth = other.m_depth;
  m_targetTexture = other.m_targetTexture;
  m_rect = other.m_rect;
  m_renderingPath = other.m_renderingPath;
  m_allowHDR = other.m_allowHDR;
  m_allowMSAA = other.m_allowMSAA;
  m_useOcclusionCulling = other.m_useOcclusionCulling;
  m_depthTextureMode = other.m_depthTextureMode;
  m_targetDisplay = other.m_targetDisplay;
  m_aspect = other.m_aspect;
  m_layerCullDistances = other.m_layerCullDistances;
  // A matrix left set would win over the pose and lens just copied.
  m_view.reset();
  m_projection.reset();
  m_culling.reset();
  node().set_layer(other.node().layer());
  node().set_position(other.node().position());
  node().set_rotation(other.node().rotation());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
  const Vector3 inCamera = worldToCameraMatrix().MultiplyPoint3x4(point);
  const Vector3 projected = projectionMatrix().MultiplyPoint(inCamera);
  // The depth comes from camera space, not from the projected z, and is negated because the camera
  // looks down -z.
  return {projected.x * 0.5f + 0.5f, projected.y * 0.5f + 0.5f, -inCamera.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(point));
}

Vector3 Camera::ViewportToCameraPoint(const Vector3& point) const {
  // Solved from the rows for x and y: going through the inverse would lose most digits at a distance.
  const Matrix4x4 p = projectionMatrix();
  // With z known, w is known too, and each axis is one linear equation. This needs a projection
  // where x and y do not mix and w depends on z alone. At 60 degrees, viewport y = 1 and distance
  // 10 give w = 10 and y = 10 / 1.732, about 5.77.
  const float z = -point.z;
  const float w = p(3, 2) * z + p(3, 3);
  const auto solve = [&](int axis) {
    return ((point[axis] * 2.f - 1.f) * w - p(axis, 2) * z - p(axis, 3)) / p(axis, axis);
  };
  return {solve(0), solve(1), z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
  const PixelRect pixels = pixelRect();
  return {(point.x - pixels.x) / std::max(pixels.width, 1), (point.y - pixels.y) / std::max(pixels.height, 1), point.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
  const PixelRect pixels = pixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(const Vector3& point) const {
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  // The difference of two points one unit apart in depth gives the direction for both lenses: it
  // fans out in perspective and is straight ahead in an orthographic view.
  const Vector3 near = ViewportToCameraPoint({point.x, point.y, m_nearClipPlane});
  const Vector3 beyond = ViewportToCameraPoint({point.x, point.y, m_nearClipPlane + 1.f});
  return {toWorld.MultiplyPoint3x4(near), toWorld.MultiplyVector(beyond - near)};
}

std::vector<Vector3> Camera::CalculateFrustumCorners(const Rect& viewport, float distance) const {
  const auto corner = [&](float x, float y) {
    const Vector3 inCamera = ViewportToCameraPoint({x, y, distance});
    // Camera space has the corner at z = -distance; the node's own axes look along +z, so the sign
    // changes.
    return Vector3(inCamera.x, inCamera.y, distance);
  };
  return {corner(viewport.xMin(), viewport.yMin()), corner(viewport.xMin(), viewport.yMax()),
          corner(viewport.xMax(), viewport.yMax()), corner(viewport.xMax(), viewport.yMin())};
}

void Camera::Render() { RenderWithShader(m_replacement, m_replacementTag); }

void Camera::RenderWithShader(const Ref<Shader>& shader, std::string_view tag) {
  CameraRender::Run(*this, {shader, std::string(tag)});
}

void Camera::SetReplacementShader(const Ref<Shader>& shader, std::string_view tag) {
  m_replacement = shader;
  m_replacementTag = tag;
}

void Camera::AddCommandBuffer(CameraEvent when, CommandBuffer& buffer) { m_commandBuffers.emplace_back(when, &buffer); }

void Camera::RemoveCommandBuffer(CameraEvent when, CommandBuffer& buffer) {
  // Takes out every entry that matches both, so a buffer added twice for one event goes in one
  // call.
  std::erase_if(m_commandBuffers, [&](const auto& entry) { return entry.first == when && entry.second == &buffer; });
}

void Camera::OnEnable() { CamerasThatAreOn().emplace_back(this); }

void Camera::OnDisable() { std::erase(CamerasThatAreOn(), this); }

void Camera::OnDestroy() {
  m_targetTexture = nullptr;
  m_commandBuffers.clear();
}

std::optional<Rect> ScreenPartOf(const Matrix4x4& worldToClip, const Bounds& box, float margin) {
  // The extremes start at the opposite edges, so a box wholly off one side shrinks to a strip at
  // that edge instead of an inverted rectangle. A box from x = 2 to 3 with no margin gives 1 to 1.
  float xMin = 1.f, yMin = 1.f, xMax = -1.f, yMax = -1.f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 sign(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f);
    const Vector4 clip = worldToClip * Vector4(box.center + Vector3::Scale(box.extents, sign), 1.f);
    // Written as a negation so that a NaN is turned away as well.
    if (!(clip.w > kSmallestLength)) return std::nullopt;
    xMin = std::min(xMin, clip.x / clip.w);
    xMax = std::max(xMax, clip.x / clip.w);
    yMin = std::min(yMin, clip.y / clip.w);
    yMax = std::max(yMax, clip.y / clip.w);
  }
  return Rect::MinMaxRect(std::max(xMin - margin, -1.f), std::max(yMin - margin, -1.f), std::min(xMax + margin, 1.f),
                          std::min(yMax + margin, 1.f));
}

Matrix4x4 CropTo(const Rect& part) {
  const Vector2 scale(2.f / std::max(part.width, kSmallestLength), 2.f / std::max(part.height, kSmallestLength));
  Matrix4x4 crop = Matrix4x4::identity;
  crop(0, 0) = scale.x;
  // The offset sits in the w column, so the crop works on clip coordinates before the divide. A
  // part from x = 0 to 1 has scale 2 and offset -1, which sends 0 to -1 and 1 to 1.
  crop(0, 3) = -part.center().x * scale.x;
  crop(1, 1) = scale.y;
  crop(1, 3) = -part.center().y * scale.y;
  return crop;
}

}  // namespace Engine

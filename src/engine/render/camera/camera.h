#pragma once

#include <optional>

#include "base/math/geometry.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class CommandBuffer;

/// `Skybox` clears to the background colour when there is no sky.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

enum class RenderingPath { VertexLit = 0, Forward = 1 };

enum class FLAGS DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

/// Where in a camera's render a command buffer runs.
enum class CameraEvent { BeforeForwardOpaque, AfterForwardOpaque, AfterForwardAlpha };

/// Draws what lies along its node's +z; the node's scale does not count. While it is on, it renders once a frame.
///
/// Screen points are pixels of the target from its bottom left, and viewport points run from 0 to 1 across the camera's
/// own part. The z of both is the distance in front of the camera.
class Camera : public Component {
 public:
  /// The first camera that is on and whose node has the tag "MainCamera".
  PROPERTY static Ref<Camera> main();
  /// The innermost camera that is rendering now.
  PROPERTY static Ref<Camera> current();
  /// Those that are on.
  PROPERTY static const std::vector<Ref<Camera>>& allCameras();

  PROPERTY bool orthographic() const { return m_orthographic; }
  void set_orthographic(bool value) { m_orthographic = value; }
  /// Vertical, in degrees.
  PROPERTY float fieldOfView() const { return m_fieldOfView; }
  void set_fieldOfView(float value) { m_fieldOfView = value; }
  /// Half the height that an orthographic camera sees.
  PROPERTY float orthographicSize() const { return m_orthographicSize; }
  void set_orthographicSize(float value) { m_orthographicSize = value; }
  /// May be negative for an orthographic camera.
  PROPERTY float nearClipPlane() const { return m_nearClipPlane; }
  void set_nearClipPlane(float value) { m_nearClipPlane = value; }
  PROPERTY float farClipPlane() const { return m_farClipPlane; }
  void set_farClipPlane(float value) { m_farClipPlane = value; }

  PROPERTY CameraClearFlags clearFlags() const { return m_clearFlags; }
  void set_clearFlags(CameraClearFlags value) { m_clearFlags = value; }
  PROPERTY const Color& backgroundColor() const { return m_backgroundColor; }
  void set_backgroundColor(const Color& value) { m_backgroundColor = value; }
  PROPERTY int cullingMask() const { return m_cullingMask; }
  void set_cullingMask(int value) { m_cullingMask = value; }
  /// Cameras render in rising order of depth, those with a target texture first.
  PROPERTY float depth() const { return m_depth; }
  void set_depth(float value) { m_depth = value; }
  /// None is the screen.
  PROPERTY const Ref<RenderTexture>& targetTexture() const { return m_targetTexture; }
  void set_targetTexture(const Ref<RenderTexture>& value) { m_targetTexture = value; }
  /// The part of the target that it draws to, in 0..1.
  PROPERTY const Rect& rect() const { return m_rect; }
  void set_rect(const Rect& value) { m_rect = value; }

  /// These six are kept for scripts and change nothing: there is one display.
  PROPERTY RenderingPath renderingPath() const { return m_renderingPath; }
  void set_renderingPath(RenderingPath value) { m_renderingPath = value; }
  PROPERTY bool allowHDR() const { return m_allowHDR; }
  void set_allowHDR(bool value) { m_allowHDR = value; }
  PROPERTY bool allowMSAA() const { return m_allowMSAA; }
  void set_allowMSAA(bool value) { m_allowMSAA = value; }
  PROPERTY bool useOcclusionCulling() const { return m_useOcclusionCulling; }
  void set_useOcclusionCulling(bool value) { m_useOcclusionCulling = value; }
  PROPERTY DepthTextureMode depthTextureMode() const { return m_depthTextureMode; }
  void set_depthTextureMode(DepthTextureMode value) { m_depthTextureMode = value; }
  PROPERTY int targetDisplay() const { return m_targetDisplay; }
  void set_targetDisplay(int value) { m_targetDisplay = value; }

  /// Follows the pixel size until it is set.
  PROPERTY float aspect() const;
  void set_aspect(float value) { m_aspect = value; }
  void ResetAspect() { m_aspect = 0.f; }
  PROPERTY PixelRect pixelRect() const;
  PROPERTY int pixelWidth() const { return pixelRect().width; }
  PROPERTY int pixelHeight() const { return pixelRect().height; }

  /// How far each of the 32 layers is seen; 0 is up to the far plane. Throws for any other count.
  PROPERTY std::vector<float> layerCullDistances() const;
  void set_layerCullDistances(const std::vector<float>& distances);
  /// Whether those distances are measured from the camera's position, and not along its view.
  PROPERTY bool layerCullSpherical() const { return m_layerCullSpherical; }
  void set_layerCullSpherical(bool value) { m_layerCullSpherical = value; }
  NATIVE float CullDistanceOf(int layer) const {
    return static_cast<size_t>(layer) < m_layerCullDistances.size() ? m_layerCullDistances[layer] : 0.f;
  }

  /// Whether its renders take the sun's shadow map that the last camera drawing to the screen made, while there is one,
  /// in place of drawing their own. For reflections, whose own map would cost about as much as the whole view.
  PROPERTY bool reusesShadowMap() const { return m_reusesShadowMap; }
  void set_reusesShadowMap(bool value) { m_reusesShadowMap = value; }

  /// Camera space looks down -z. A matrix that was set wins over the node and the lens until it is reset.
  PROPERTY Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& value) { m_view = value; }
  void ResetWorldToCameraMatrix() { m_view.reset(); }
  PROPERTY Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  PROPERTY Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& value) { m_projection = value; }
  void ResetProjectionMatrix() { m_projection.reset(); }
  PROPERTY Frustum frustum() const { return Frustum(projectionMatrix() * worldToCameraMatrix()); }
  /// What its renders cull by: projection * view, unless a matrix was set, until it is reset. A narrower one leaves out
  /// what lies outside a part of the picture that nothing reads, such as the screen around a mirror; the picture keeps
  /// the projection and the view.
  PROPERTY Matrix4x4 cullingMatrix() const {
    return m_culling ? *m_culling : projectionMatrix() * worldToCameraMatrix();
  }
  void set_cullingMatrix(const Matrix4x4& value) { m_culling = value; }
  void ResetCullingMatrix() { m_culling.reset(); }

  /// Takes the other's settings, pose and layer, and drops its own matrices. It stays on or off as it was.
  void CopyFrom(const Camera& other);

  Vector3 WorldToViewportPoint(const Vector3& point) const;
  Vector3 WorldToScreenPoint(const Vector3& point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  Vector3 ViewportToWorldPoint(const Vector3& point) const;
  Vector3 ScreenToWorldPoint(const Vector3& point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  Vector3 ScreenToViewportPoint(const Vector3& point) const;
  Vector3 ViewportToScreenPoint(const Vector3& point) const;
  /// From the near plane; the point's z is ignored.
  Ray ViewportPointToRay(const Vector3& point) const;
  Ray ScreenPointToRay(const Vector3& point) const { return ViewportPointToRay(ScreenToViewportPoint(point)); }
  /// Bottom left, top left, top right and bottom right of a part of the viewport, along the node's own axes.
  std::vector<Vector3> CalculateFrustumCorners(const Rect& viewport, float distance) const;

  /// Renders now, on or off, also from inside another camera's render.
  void Render();
  /// Draws each object with its own material's values, by the tier of `shader` that has the same value for `tag`, and
  /// skips it when there is none. With an empty tag the first tier draws everything.
  void RenderWithShader(const Ref<Shader>& shader, std::string_view tag);
  /// The same for every render from now on; none goes back to the materials' shaders.
  void SetReplacementShader(const Ref<Shader>& shader, std::string_view tag);

  void AddCommandBuffer(CameraEvent when, CommandBuffer& buffer);
  void RemoveCommandBuffer(CameraEvent when, CommandBuffer& buffer);
  void RemoveAllCommandBuffers() { m_commandBuffers.clear(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CameraRender;

  Vector3 ViewportToCameraPoint(const Vector3& point) const;

  STORED bool m_orthographic = false;
  STORED float m_fieldOfView = 60.f;
  STORED float m_orthographicSize = 5.f;
  STORED float m_nearClipPlane = 0.3f;
  STORED float m_farClipPlane = 1000.f;
  STORED CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
  STORED Color m_backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.f);
  STORED int m_cullingMask = Layers::EveryMask;
  STORED float m_depth = 0.f;
  STORED Ref<RenderTexture> m_targetTexture;
  STORED Rect m_rect = Rect(0.f, 0.f, 1.f, 1.f);
  STORED RenderingPath m_renderingPath = RenderingPath::Forward;
  STORED bool m_allowHDR = false;
  STORED bool m_allowMSAA = false;
  STORED bool m_useOcclusionCulling = false;
  STORED DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
  STORED int m_targetDisplay = 0;
  STORED float m_aspect = 0.f;
  STORED std::vector<float> m_layerCullDistances;
  STORED bool m_layerCullSpherical = false;
  STORED bool m_reusesShadowMap = false;
  std::optional<Matrix4x4> m_view;
  std::optional<Matrix4x4> m_projection;
  std::optional<Matrix4x4> m_culling;
  Ref<Shader> m_replacement;
  std::string m_replacementTag;
  std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>> m_commandBuffers;
  bool m_isRendering = false;
};

/// Where the box lies on the screen of `worldToClip`, from -1 to 1 across, widened by `margin` and kept on the screen;
/// none when a corner of it is at or behind the eye, where the screen gives no bound.
std::optional<Rect> ScreenPartOf(const Matrix4x4& worldToClip, const Bounds& box, float margin);
/// Maps the part of the screen onto the whole of it, so that a frustum from the product with a camera's projection and
/// view holds only what shows there: a culling matrix for a picture that is read only in that part.
Matrix4x4 CropTo(const Rect& part);

/// Beside a camera, and while it is on: that camera's own sky, in place of the scene's.
class Skybox : public Component {
 public:
  STORED Ref<Material> material;
};

}  // namespace Engine

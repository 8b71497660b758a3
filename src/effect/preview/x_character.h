#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/math/geometry.h"
#include "engine/render/camera/render_hooks.h"

namespace Engine {
class Camera;
class Light;
class Material;
class RenderTexture;
class Renderer;
class Shader;
}  // namespace Engine

class XCharacterHook;

/// The kinds of screen that show a character up close.
enum class XCharacterType {
  createActor = 0,
  showActor = 1,
  showNpc = 2,
  showBath = 3,
  showBagActor = 4,
  showBeast = 5,
  showRider = 6,
  showWardrobeActor = 7
};

/// How one kind of preview lights its character.
struct XCharacterParams {
  /// The light's direction in the viewing camera's space.
  STORED Vector3 catchSaveLight;
  /// How dark the shadow is: 1 leaves no light in it.
  STORED float shadowAttention = 1.f;
};

/// Lights a previewed character with the scene's sun, turned with the viewing camera, and gives it a shadow map of its
/// own. Just before the viewing camera culls, its `XCharacterHook` fits an orthographic shadow camera around the
/// character in the light's space, draws the character's depth into the map, and publishes the map, its matrix and
/// three tuning values as globals under the keyword "XCHAR_SHADOW_ON", which the character shaders read.
class XCharacter final : public Engine::Component {
 public:
  /// A preview of `go` starts. A `mask` of -1 is the layer of `go`. The light's direction before the first preview is
  /// kept, to be put back when it ends.
  static void OnMainCameraBegin(const Ref<Engine::Node>& go, XCharacterType type, int mask, bool bfixed, bool closeFit);
  /// The preview ends: the light turns back to where it was before.
  static void OnMainCameraEnd(const Ref<Engine::Node>& go, XCharacterType type);
  static void SetCamera(const Ref<Engine::Camera>& camera);
  /// The light's colour times its intensity, in linear space but for the alpha; zero without a light.
  static Vector4 LitGammaToLinearSpace(const Ref<Engine::Light>& light);
  static Vector4 LitGammaToLinearSpaceIntensity(const Ref<Engine::Light>& light, float intensity);
  static Vector4 LitGammaToLinearSpace(const Color& color, float intensity);
  /// Of the last created script; kept within 0.25 to 1.
  static void SetShadowResolutionRatio(float ratio);

  /// The last created script, while it lives.
  PROPERTY static Ref<XCharacter> instance();
  PROPERTY static XCharacterType currentType();
  PROPERTY static bool fixedLight();

  /// Places the shadow camera, draws the map and publishes it, or lets the shadow go when it cannot be drawn.
  void CheckShadow(bool closeFit);
  /// Fits the shadow camera around the character.
  void CalculateProjector(bool closeFit);
  void ReleaseShadow();
  void RefreshShadow();

  /// Whether two segments, from `p` by `r` and from `q` by `s`, cross in x and y; parallel ones never do.
  NATIVE static bool SegmentIntersectionPoint(const Vector2& p, const Vector2& r, const Vector2& q, const Vector2& s,
                                              Vector2& point);

  STORED int lightMask = 0;
  STORED Ref<Engine::Shader> shadowShader;
  /// The character shown, whose parts cast the shadow.
  STORED Ref<Engine::Node> shadowTrailer;
  /// Below 0, no shadow.
  STORED float shadowDistance = -1.f;
  /// Set by scenes; the map's size follows `shadowSizeFactor`.
  STORED int shadowResolution = 0;
  STORED float shadowSizeFactor = 1.f;
  STORED float shadowSoftness = 1.f;
  STORED float shadowFade = 2.f;
  /// By `XCharacterType`.
  STORED std::vector<XCharacterParams> litParams = std::vector<XCharacterParams>(3);

  PROPERTY const Ref<Engine::RenderTexture>& shadowMap() const { return m_ShadowMap; }
  PROPERTY const Ref<Engine::Camera>& shadowCamera() const { return m_ShadowCamera; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override { RefreshShadow(); }
  void OnDestroy() override;

  static void RefreshRenderers();
  bool HasParams() const { return static_cast<size_t>(currentType()) < litParams.size(); }
  void PrepareShadowCamera();
  void PrepareShadowMap();
  void RecordShadowDraws();
  void PublishShadow();

  std::vector<Ref<Engine::Renderer>> rd;
  Weak<XCharacterHook> hook;
  Ref<Engine::RenderTexture> m_ShadowMap;
  Ref<Engine::Camera> m_ShadowCamera;
  Ref<Engine::Node> shadowTrans;
};

/// Beside the viewing camera of a preview: has its `XCharacter` draw the shadow just before the camera culls.
class XCharacterHook final : public Engine::CameraHook {
 public:
  Weak<XCharacter> wdct;
  bool IsCloseFit = false;

 private:
  void OnPreCull() override;
};

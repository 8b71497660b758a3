/*
 * Turns the active scene's lighting settings and the current sun into numbers for one view.
 * `ReadSceneLight` writes light, fog and reflections into the caller's state, while
 * `SunShadow::For` fits an orthographic box around a sphere that holds what the view sees nearby.
 * Both ask for the current sun themselves, so it must not change between the two calls if they are
 * to agree.
 */
#include "engine/render/internal/scene_light.h"

#include <algorithm>

#include "engine/render/camera/camera.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

/// How far toward the sun a caster may stand outside the shadowed sphere.
constexpr float kCasterReach = 200.f;

// Linear fog uses x and y, so that distance * x + y runs from 0 at the start to 1 at the end. From
// 50 to 250, x is 0.005 and y is -0.25, and a distance of 150 gives 0.5. The exponential modes put
// their density in z or w and leave the rest zero.
Vector4 FogFactors(const SceneLighting& lighting) {
  if (!lighting.fog) return Vector4::zero;
  if (lighting.fogMode == FogMode::Exponential) return {0.f, 0.f, lighting.fogDensity, 0.f};
  if (lighting.fogMode == FogMode::ExponentialSquared) return {0.f, 0.f, 0.f, lighting.fogDensity};
  // Keeps the division finite when the end is not beyond the start.
  const float span = std::max(lighting.fogEndDistance - lighting.fogStartDistance, 1e-3f);
  return {1.f / span, -lighting.fogStartDistance / span, 0.f, 0.f};
}

/// Sky, equator and ground.
std::array<Color, 3> AmbientColors(const SceneLighting& lighting) {
  // A sky is far brighter than the shade under it.
  constexpr float kSkyShare = 0.6f;
  if (lighting.ambientMode == AmbientMode::Trilight) {
    return {lighting.ambientSkyColor, lighting.ambientEquatorColor, lighting.ambientGroundColor};
  }
  const Material* sky = lighting.skybox.get();
  if (lighting.ambientMode == AmbientMode::Skybox && sky && sky->HasProperty("_HorizonColor")) {
    const Color horizon = sky->GetColor("_HorizonColor") * kSkyShare;
    return {Color::Lerp(horizon, sky->GetColor("_ZenithColor") * kSkyShare, 0.5f), horizon,
            sky->GetColor("_GroundColor") * kSkyShare};
  }
  // Flat mode, and skybox mode without a gradient sky, use one colour for all three directions.
  return {lighting.ambientSkyColor, lighting.ambientSkyColor, lighting.ambientSkyColor};
}

struct Sphere {
  Vector3 center;
  float radius;
};

/// Around all that the view sees within `reach`. Its size does not change as the camera turns.
Sphere SeenNearby(const RenderView& view, float reach) {
  const Matrix4x4& projection = view.projection();
  // The inverse scales are half the width and height of the view, at distance 1 if it has
  // perspective. Together they give the distance from the axis to a corner.
  const float halfDiagonal = std::hypot(1.f / projection(0, 0), 1.f / projection(1, 1));
  // This entry is zero for an orthographic projection. Its sphere sits halfway along the reach:
  // half a diagonal of 3 and a reach of 8 give a radius of 5.
  if (projection(3, 2) == 0.f) {
    return {view.position() + view.forward() * (reach * 0.5f), std::hypot(halfDiagonal, reach * 0.5f)};
  }
  const float cosine = 1.f / std::hypot(1.f, halfDiagonal);
  const bool isWide = halfDiagonal > 1.f;
  // A narrow view gets the sphere through the camera and the far corners: with a half diagonal of
  // 0.75 and a reach of 40 the cosine is 0.8, and centre distance and radius are both 25. Beyond
  // 45 degrees that sphere would be larger than needed, so the centre moves to the plane of the
  // corners: 4/3 gives a distance of 24 and a radius of 32.
  const float ahead = isWide ? reach * cosine : reach * 0.5f / cosine;
  return {view.position() + view.forward() * ahead, isWide ? ahead * halfDiagonal : ahead};
}

}  // namespace

void ReadSceneLight(ViewState& view) {
  const SceneLighting& lighting = RenderSettings::current();
  ViewUniforms& uniforms = view.uniforms;
  if (const Ref<Light> sun = Light::currentSun()) {
    // The light shines along its forward axis, so the uniform points back toward the sun.
    uniforms.sunDirection = Vector4(-sun->node().forward());
    uniforms.sunColor = sun->color().ToVector4() * sun->intensity();
    view.sunMask = sun->cullingMask();
  }
  const auto [sky, equator, ground] = AmbientColors(lighting);
  uniforms.ambientSky = sky.ToVector4() * lighting.ambientIntensity;
  uniforms.ambientEquator = equator.ToVector4() * lighting.ambientIntensity;
  uniforms.ambientGround = ground.ToVector4() * lighting.ambientIntensity;
  uniforms.fogColor = lighting.fogColor.ToVector4();
  uniforms.fogFactors = FogFactors(lighting);
  uniforms.reflectionFactors.x = lighting.reflectionIntensity;
  view.reflectionCube = lighting.customReflection.get();
}

std::optional<SunShadow> SunShadow::For(const RenderView& view) {
  const Ref<Light> sun = Light::currentSun();
  const float reach = std::min(QualitySettings::shadowDistance, view.camera()->farClipPlane());
  if (!sun || sun->shadows() == LightShadows::None || QualitySettings::shadows == ShadowQuality::Disable) return {};
  // Written as negations so that a NaN also means no shadow.
  if (!(reach > 0.f) || !(sun->shadowStrength() > 0.f)) return {};

  const bool ownResolution = sun->shadowResolution() != LightShadowResolution::FromQualitySettings;
  const auto resolution = ownResolution ? sun->shadowResolution() : QualitySettings::shadowResolution;
  SunShadow shadow;
  // High is 2 and gives 2048 texels. The clamp turns a `FromQualitySettings` (-1) found in the
  // quality settings themselves into 512.
  shadow.mapSize = 512 << std::clamp(static_cast<int>(resolution), 0, 3);
  shadow.layerMask = sun->cullingMask();

  // The map moves by whole texels, so that the edges of shadows keep still when the camera moves.
  const auto [center, radius] = SeenNearby(view, reach);
  const float texel = 2.f * radius / shadow.mapSize;
  const Quaternion toLight = Quaternion::Inverse(sun->node().rotation());
  Vector3 snapped = toLight * center;
  // Only x and y lie in the plane of the map, so depth needs no rounding. The grid holds still
  // only while the light's rotation and the radius stay the same.
  snapped.x = Math::Round(snapped.x / texel) * texel;
  snapped.y = Math::Round(snapped.y / texel) * texel;
  // Read from the right: turn into the light's axes, move the sphere's centre to the origin, then
  // flip z.
  shadow.worldToLight =
      Matrix4x4::Scale({1.f, 1.f, -1.f}) * Matrix4x4::Translate(-snapped) * Matrix4x4::Rotate(toLight);
  // The near side is pulled back toward the sun: a radius of 25 gives a depth range from -225 to
  // 25.
  shadow.projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, -radius - kCasterReach, radius);
  shadow.volume = Frustum(shadow.projection * shadow.worldToLight);

  const bool isSoft = sun->shadows() == LightShadows::Soft && QualitySettings::shadows == ShadowQuality::All;
  const float filterTexels = isSoft ? 0.7f : 0.f;
  // Strength, then the filter's width as a share of the map, then the size of a texel in world
  // units, enlarged by the filter.
  shadow.factors = {Math::Clamp01(sun->shadowStrength()), filterTexels / shadow.mapSize, texel * (1.f + filterTexels),
                    0.f};
  return shadow;
}

}  // namespace Engine

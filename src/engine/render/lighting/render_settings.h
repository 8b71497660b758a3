#pragma once

#include "engine/render/lighting/light.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/cubemap.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// `Flat` uses the sky colour alone. `Skybox` takes the three colours of a gradient sky, and is flat without one.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

/// Baked light, at half brightness. With a mask the sun stays live and the mask's red shadows it; without, it is baked.
struct LightmapData {
  STORED Ref<Texture2D> lightmapColor;
  STORED Ref<Texture2D> shadowMask;
};

/// The look of one scene: `scene.Settings<SceneLighting>()`.
class SceneLighting : public Object {
 public:
  STORED Weak<Light> sun;
  /// What cameras that clear to the sky draw.
  STORED Ref<Material> skybox;
  STORED bool fog = false;
  STORED FogMode fogMode = FogMode::Linear;
  STORED Color fogColor = Color::gray;
  STORED float fogStartDistance = 0.f;
  STORED float fogEndDistance = 300.f;
  STORED float fogDensity = 0.01f;
  STORED AmbientMode ambientMode = AmbientMode::Trilight;
  STORED Color ambientSkyColor = Color(0.5f, 0.54f, 0.62f);
  STORED Color ambientEquatorColor = Color(0.42f, 0.43f, 0.46f);
  STORED Color ambientGroundColor = Color(0.28f, 0.26f, 0.24f);
  STORED float ambientIntensity = 1.f;
  /// Without one, surfaces reflect the ambient light.
  STORED Ref<Cubemap> customReflection;
  STORED float reflectionIntensity = 1.f;
  /// By `Renderer::lightmapIndex`.
  STORED std::vector<LightmapData> lightmaps;
};

/// The `SceneLighting` of the active scene. Every render reads it anew.
class RenderSettings {
 public:
  RenderSettings() = delete;

  PROPERTY static SceneLighting& current();

  PROPERTY static Ref<Light> sun() { return current().sun.Lock(); }
  static void set_sun(const Ref<Light>& value) { current().sun = value; }
  PROPERTY static Ref<Material> skybox() { return current().skybox; }
  static void set_skybox(const Ref<Material>& value) { current().skybox = value; }
  PROPERTY static bool fog() { return current().fog; }
  static void set_fog(bool value) { current().fog = value; }
  PROPERTY static FogMode fogMode() { return current().fogMode; }
  static void set_fogMode(FogMode value) { current().fogMode = value; }
  PROPERTY static Color fogColor() { return current().fogColor; }
  static void set_fogColor(const Color& value) { current().fogColor = value; }
  PROPERTY static float fogStartDistance() { return current().fogStartDistance; }
  static void set_fogStartDistance(float value) { current().fogStartDistance = value; }
  PROPERTY static float fogEndDistance() { return current().fogEndDistance; }
  static void set_fogEndDistance(float value) { current().fogEndDistance = value; }
  PROPERTY static float fogDensity() { return current().fogDensity; }
  static void set_fogDensity(float value) { current().fogDensity = value; }
  PROPERTY static AmbientMode ambientMode() { return current().ambientMode; }
  static void set_ambientMode(AmbientMode value) { current().ambientMode = value; }
  PROPERTY static Color ambientSkyColor() { return current().ambientSkyColor; }
  static void set_ambientSkyColor(const Color& value) { current().ambientSkyColor = value; }
  PROPERTY static Color ambientEquatorColor() { return current().ambientEquatorColor; }
  static void set_ambientEquatorColor(const Color& value) { current().ambientEquatorColor = value; }
  PROPERTY static Color ambientGroundColor() { return current().ambientGroundColor; }
  static void set_ambientGroundColor(const Color& value) { current().ambientGroundColor = value; }
  PROPERTY static float ambientIntensity() { return current().ambientIntensity; }
  static void set_ambientIntensity(float value) { current().ambientIntensity = value; }
  PROPERTY static Ref<Cubemap> customReflection() { return current().customReflection; }
  static void set_customReflection(const Ref<Cubemap>& value) { current().customReflection = value; }
  PROPERTY static float reflectionIntensity() { return current().reflectionIntensity; }
  static void set_reflectionIntensity(float value) { current().reflectionIntensity = value; }
  PROPERTY static std::vector<LightmapData> lightmaps() { return current().lightmaps; }
  static void set_lightmaps(const std::vector<LightmapData>& value) { current().lightmaps = value; }
};

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

/// What the device is asked to afford, whatever the scene. Every render reads it anew.
class QualitySettings {
 public:
  QualitySettings() = delete;

  static inline ShadowQuality shadows = ShadowQuality::All;
  static inline LightShadowResolution shadowResolution = LightShadowResolution::High;
  /// How far from the camera the sun's shadows reach.
  static inline float shadowDistance = 40.f;
};

}  // namespace Engine

/*
 * Turns the light controller's hour into gradient colours and writes them, with the moon's matrix
 * and size, to the sky material on start and on each update. One controller at a time holds the
 * instance; it claims it when created or enabled and gives it up when disabled. The star mesh and
 * material are built on first request, destroyed on disable and built again when next asked for.
 * The dome mesh is a separate service that hands its caller a new mesh.
 */
#include "scene/environment/sky_controller.h"

#include <cmath>
#include <random>

#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/scene/node.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/light_controller.h"
#include "scene/environment/material_kit_render_back_end.h"

using namespace Engine;

namespace {

/// The sky's shading colours are published this much brighter, like the fog's sky colour.
constexpr float kBoost = FogController::kSkyBoost;
/// The dome's height is squeezed by this much.
constexpr float kDomeHeight = 0.85f;
constexpr float kDomeBounds = 2e9f;

// A gradient stop: the time as a fraction of the day, and channels from 0 to 255.
struct Key {
  float time;
  int r, g, b;
};

// Channels are divided by 255, so the stop {0.5f, 252, 222, 186} becomes about (0.99, 0.87, 0.73)
// at noon.
Gradient MakeGradient(std::initializer_list<Key> keys) {
  Gradient gradient;
  for (const Key& key : keys)
    gradient.colorKeys.emplace_back(Color(key.r / 255.f, key.g / 255.f, key.b / 255.f, 1.f), key.time);
  gradient.alphaKeys = {{1.f, 0.f}, {1.f, 1.f}};
  return gradient;
}

// The sRGB encoding curve, straight near black and a power curve above; 0.5 gives about 0.735.
// Negative input gives 0, while input above 1 is not clamped, so boosted colours may exceed 1.
float ToGamma(float linear) {
  if (linear <= 0.f) return 0.f;
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.f / 2.4f) - 0.055f;
}

// The boost comes before the encoding, since scaling an encoded value would change the brightness
// by another factor. Alpha is boosted but not encoded.
Vector4 Shading(const Color& color) {
  return {ToGamma(color.r * kBoost), ToGamma(color.g * kBoost), ToGamma(color.b * kBoost), color.a * kBoost};
}

/// Points on the unit sphere, brighter and bigger ones rarer, always the same.
Ref<Mesh> GenerateStarField(int count) {
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  std::vector<Vector3> points(count);
  std::vector<Color32> colors(count);
  std::vector<int> indices(count);
  // Each star draws height, angle and brightness in this order; one more draw in the loop would
  // change all the stars after it.
  for (int i = 0; i < count; ++i) {
    // An even spread of heights with an even spread of angles covers the sphere evenly, where two
    // random angles would crowd the poles. A height of 0.6 leaves a ring of radius 0.8.
    const float z = unit(generator) * 2.f - 1.f;
    const float angle = unit(generator) * 2.f * Math::Pi;
    const float ring = std::sqrt(1.f - z * z);
    points[i] = Vector3(ring * std::cos(angle), z, ring * std::sin(angle));
    // A draw of 0.5 falls to 0.0625 here, which makes an alpha of 90; the faintest star still has
    // 80.
    const float brightness = std::pow(unit(generator), 4.f);
    colors[i] = Color32(255, 255, 255, static_cast<uint8_t>(80 + 175 * brightness));
    indices[i] = i;
  }
  const auto mesh = New<Mesh>();
  mesh->set_name("Stars");
  mesh->set_vertices(points);
  mesh->set_colors32(colors);
  mesh->SetIndices(indices, MeshTopology::Points, 0);
  return mesh;
}

}  // namespace

// The stops mirror each other around noon: 0.26 is about 6:14 and 0.74 about 17:46, with the same
// colour.
Gradient SkyController::DefaultLightColor() {
  return MakeGradient({{0.23f, 55, 66, 77},
                       {0.26f, 245, 173, 84},
                       {0.32f, 249, 208, 144},
                       {0.5f, 252, 222, 186},
                       {0.68f, 249, 208, 144},
                       {0.74f, 245, 173, 84},
                       {0.77f, 55, 66, 77}});
}

Gradient SkyController::DefaultSkyColor() {
  return MakeGradient({{0.225f, 28, 32, 40},
                       {0.25f, 55, 65, 63},
                       {0.28f, 148, 179, 219},
                       {0.72f, 148, 179, 219},
                       {0.75f, 55, 65, 63},
                       {0.775f, 28, 32, 40}});
}

Gradient SkyController::DefaultGroundColor() {
  return MakeGradient({{0.225f, 50, 71, 99}, {0.25f, 74, 107, 148}, {0.75f, 74, 107, 148}, {0.775f, 50, 71, 99}});
}

void SkyController::OnCreate() {
  if (!instance.Lock()) instance = this;
}

// Claims the instance again, because disabling gave it up.
void SkyController::OnEnable() { OnCreate(); }

void SkyController::OnStart() { UpdateMaterial(); }

void SkyController::OnUpdate() { UpdateMaterial(); }

void SkyController::OnDisable() {
  if (_starsMesh) std::exchange(_starsMesh, nullptr)->DestroyNow();
  if (m_starMaterial) std::exchange(m_starMaterial, nullptr)->DestroyNow();
  if (instance.Lock() == this) instance = nullptr;
}

void SkyController::UpdateMaterial() {
  const Ref<LightController> light = LightController::instance.Lock();
  if (!light) return;
  const float h = light->Timeline / 24.f;
  const Color sun = LightColor.Evaluate(h);
  const Color sky = SkyColor.Evaluate(h);
  if (!SkyMaterial) return;
  RenderSettings::set_skybox(SkyMaterial);
  SkyMaterial->SetVector("ShadeColorFromSun", Shading(sun));
  SkyMaterial->SetVector("ShadeColorFromSky", Shading(sky));
  SkyMaterial->SetVector("_GroundColor", GroundColor.Evaluate(h).ToVector4());
  SkyMaterial->SetMatrix("_Moon_wtl", getMoonMatrix());
  SkyMaterial->SetFloat("_MoonSize", MoonSize);
}

Matrix4x4 SkyController::getMoonMatrix() {
  const Ref<LightController> light = LightController::instance.Lock();
  if (!light) return Matrix4x4::identity;
  Node& turned = light->node();
  // The light's node is borrowed for the calculation: its angles are kept, replaced by the moon's,
  // and put back before returning. A return in between would leave the light turned to the moon.
  const Vector3 kept = turned.localEulerAngles();
  euler.x = MoonLatitude;
  euler.y = light->Longitude;
  turned.set_localEulerAngles(euler);
  MoonDir = -turned.forward();
  Matrix4x4 m = turned.worldToLocal();
  m(3, 2) = -m(3, 2);
  turned.set_localEulerAngles(kept);
  return m;
}

// Zero while the light's node points level and the full night value when it points straight up;
// pointing down makes it negative at night.
float SkyController::moonCoronaFactor() const {
  const Ref<LightController> light = LightController::instance.Lock();
  return light ? light->node().forward().y * light->NightTime() : 0.f;
}

const Ref<Material>& SkyController::starMaterial() {
  if (!m_starMaterial) {
    m_starMaterial = New<Material>(RenderCore::MaterialKitRenderBackEnd::ShaderFind(kStarShader));
    m_starMaterial->set_name("Stars");
  }
  return m_starMaterial;
}

const Ref<Mesh>& SkyController::starsMesh() {
  if (!_starsMesh) _starsMesh = GenerateStarField(kStarCount);
  return _starsMesh;
}

Ref<Mesh> SkyController::InitSkyDomeMesh() const {
  const Ref<Mesh> source = Resources::Load<Mesh>("Hemisphere_Mesh");
  if (!source) {
    Log::Warning("Can't find Hemisphere_Mesh.fbx file.");
    return nullptr;
  }
  // The flattened vertices go into a new mesh, so the source keeps its height and a second call
  // gives the same dome.
  const auto dome = New<Mesh>();
  dome->set_name("skydomeMesh");
  std::vector<Vector3> vertices = source->vertices();
  for (Vector3& vertex : vertices) vertex.y *= kDomeHeight;
  dome->set_vertices(vertices);
  dome->set_normals(source->normals());
  dome->set_uv(source->uv());
  dome->set_uv2(source->uv2());
  dome->set_triangles(source->triangles());
  dome->set_bounds(Bounds(Vector3::zero, Vector3::one * kDomeBounds));
  return dome;
}

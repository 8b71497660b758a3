#include "engine/render/effects/particle_renderer.h"

#include <algorithm>

#include "engine/render/effects/particle_system.h"
#include "engine/render/internal/effect_mesh.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

float ScaleOf(const Matrix4x4& matrix) { return matrix.MultiplyVector(Vector3::right).magnitude(); }

float LifeOf(const Particle& particle) { return Math::InverseLerp(0.f, particle.lifetime, particle.age); }

float SizeOf(const Particle& particle, const ParticleSystem& system) {
  const AnimationCurve& curve = system.sizeOverLife;
  return curve.length() > 0 ? particle.size * curve.Evaluate(LifeOf(particle)) : particle.size;
}

}  // namespace

Bounds ParticleRenderer::bounds() {
  const Bounds origin(node().position(), Vector3::zero);
  const ParticleSystem* system = FindSystem();
  if (!system || system->particles().empty()) return origin;

  Vector3 low = system->particles()[0].position;
  Vector3 high = low;
  float size = 0.f;
  float squaredSpeed = 0.f;
  for (const Particle& particle : system->particles()) {
    low = Vector3::Min(low, particle.position);
    high = Vector3::Max(high, particle.position);
    size = std::max(size, particle.size);
    squaredSpeed = std::max(squaredSpeed, particle.velocity.sqrMagnitude());
  }
  float growth = 1.f;
  for (const Keyframe& key : system->sizeOverLife.keys()) growth = std::max(growth, key.value);

  const Matrix4x4& toWorld = system->spaceToWorld();
  Bounds bounds = Bounds::MinMax(low, high).Transformed(toWorld);
  // Half as much again, for the corners of a turned square.
  bounds.Expand((1.5f * size * growth + std::sqrt(squaredSpeed) * stretch) * ScaleOf(toWorld));
  bounds.Encapsulate(origin);
  return bounds;
}

Renderer::Geometry ParticleRenderer::PrepareGeometry(RenderView& view) {
  const ParticleSystem* system = FindSystem();
  if (!system || system->particles().empty()) return {};
  const Matrix4x4& toWorld = system->spaceToWorld();
  const float halfScale = ScaleOf(toWorld) * 0.5f;
  const bool liesFlat = mode == ParticleRenderMode::Horizontal;
  const Vector3 right = liesFlat ? Vector3::right : view.right();
  const Vector3 up = liesFlat ? Vector3::forward : view.up();

  EffectMesh& builder = EffectMesh::Begin();
  for (const Particle& particle : system->particles()) {
    const Vector3 center = toWorld.MultiplyPoint3x4(particle.position);
    const float radius = SizeOf(particle, *system) * halfScale;
    Vector3 x = right * radius;
    Vector3 y = up * radius;
    if (mode == ParticleRenderMode::Stretched && particle.velocity != Vector3::zero) {
      const Vector3 velocity = toWorld.MultiplyVector(particle.velocity);
      x = velocity.normalized() * radius + velocity * (stretch * 0.5f);
      y = AcrossView(view, center, velocity) * radius;
    } else if (particle.rotation != 0.f) {
      const float sine = std::sin(particle.rotation * Math::Deg2Rad) * radius;
      const float cosine = std::cos(particle.rotation * Math::Deg2Rad) * radius;
      x = right * cosine - up * sine;
      y = up * cosine + right * sine;
    }
    const float life = LifeOf(particle);
    builder.AddQuad(center, x, y, system->color * system->colorOverLife.Evaluate(life), FrameAt(life));
  }
  const size_t expected = system->ExpectedCount();
  mesh().Reserve(4 * expected, 6 * expected);
  return {.mesh = builder.Fill(mesh())};
}

const ParticleSystem* ParticleRenderer::FindSystem() {
  if (!m_system) m_system = node().GetComponent<ParticleSystem>();
  return m_system.get();
}

Rect ParticleRenderer::FrameAt(float life) const {
  const int columns = std::clamp(sheetColumns, 1, 1024);
  const int rows = std::clamp(sheetRows, 1, 1024);
  if (columns * rows == 1) return {0.f, 0.f, 1.f, 1.f};
  const int frame = std::max(Math::ToInt(life * sheetCycles * columns * rows), 0) % (columns * rows);
  const Vector2 size(1.f / columns, 1.f / rows);
  return {Vector2(frame % columns * size.x, (rows - 1 - frame / columns) * size.y), size};
}

}  // namespace Engine

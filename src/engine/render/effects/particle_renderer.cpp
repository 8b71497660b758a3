/*
 * Turns the particles of the node's system into quads. The first render of a frame works out where
 * each particle lies in world space, keeps that list, and builds a full mesh with colours and
 * sheet frames. A later render that finds the list still valid rewrites only the corner positions
 * of the same mesh. Both paths take a quad's half sides from the same function, and the list must
 * match the system's particles index for index.
 */
#include "engine/render/effects/particle_renderer.h"

#include <algorithm>

#include "engine/render/effects/particle_system.h"
#include "engine/render/internal/effect_mesh.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// Measures the x axis alone, so under an uneven scale the particles are sized by x.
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
  // Starting from 1 keeps the padding at full size when the curve only shrinks the particles.
  float growth = 1.f;
  for (const Keyframe& key : system->sizeOverLife.keys()) growth = std::max(growth, key.value);

  const Matrix4x4& toWorld = system->spaceToWorld();
  // This box holds only the centres, and the padding added next makes room for the quads. A turned
  // square spans up to about 1.41 times its side, which the factor of 1.5 covers, and a stretched
  // one is longer by its speed times `stretch`.
  Bounds bounds = Bounds::MinMax(low, high).Transformed(toWorld);
  // Half as much again, for the corners of a turned square.
  bounds.Expand((1.5f * size * growth + std::sqrt(squaredSpeed) * stretch) * ScaleOf(toWorld));
  bounds.Encapsulate(origin);
  return bounds;
}

Renderer::Geometry ParticleRenderer::PrepareGeometry(RenderView& view) {
  const ParticleSystem* system = FindSystem();
  if (!system || system->particles().empty()) return {};
  const bool liesFlat = mode == ParticleRenderMode::Horizontal;
  // A flat quad lies along the world's x and z axes, so neither the camera nor the node's rotation
  // turns it.
  const Vector3 right = liesFlat ? Vector3::right : view.right();
  const Vector3 up = liesFlat ? Vector3::forward : view.up();

  // New positions are enough only while the mesh holds the same quads in the same order, four
  // corners each. Otherwise they would fall on the colours and triangles of other particles.
  if (PlacedAlready(*system)) {
    // Room for as many as the system expects at once, as it keeps for its particles, so that a new effect does not
    // grow its lists a step at a time over its first frames.
    m_corners.reserve(4 * system->ExpectedCount());
    m_corners.resize(4 * m_placed.size());
    for (size_t i = 0; i < m_placed.size(); ++i) {
      const auto [x, y] = AxesOf(m_placed[i], right, up, view);
      std::ranges::copy(QuadCorners(m_placed[i].center, x, y), m_corners.begin() + 4 * i);
    }
    mesh().set_vertices(m_corners);
    return {.mesh = &mesh()};
  }
  // Must come before the loop, which reads `m_placed` and `particles` at the same index.
  Place(*system);
  EffectMesh& builder = EffectMesh::Begin();
  const std::span<const Particle> particles = system->particles();
  for (size_t i = 0; i < particles.size(); ++i) {
    const auto [x, y] = AxesOf(m_placed[i], right, up, view);
    const float life = LifeOf(particles[i]);
    builder.AddQuad(m_placed[i].center, x, y, system->color * system->colorOverLife.Evaluate(life), FrameAt(life));
  }
  const size_t expected = system->ExpectedCount();
  mesh().Reserve(4 * expected, 6 * expected);
  return {.mesh = builder.Fill(mesh())};
}

bool ParticleRenderer::PlacedAlready(const ParticleSystem& system) const {
  // The revision tells of particles that changed within the frame, and the matrix of a node that
  // moved between two renders.
  return m_placedFrame == Time::frameCount() && m_placedRevision == system.revision() &&
         m_placed.size() == system.particles().size() && m_placedToWorld == system.spaceToWorld();
}

void ParticleRenderer::Place(const ParticleSystem& system) {
  const Matrix4x4& toWorld = system.spaceToWorld();
  // Halved because the axes are half sides: a size of 2 under a scale of 3 gives a radius of 3.
  const float halfScale = ScaleOf(toWorld) * 0.5f;
  m_placed.clear();
  m_placed.reserve(system.ExpectedCount());
  for (const Particle& particle : system.particles()) {
    const float radius = SizeOf(particle, system) * halfScale;
    // Sine and cosine are taken once here, already multiplied by the radius, so that further views
    // need no trigonometry. Particles with no rotation skip them, as `AxesOf` then uses the radius
    // alone.
    const bool turned = particle.rotation != 0.f;
    const float turn = particle.rotation * Math::Deg2Rad;
    m_placed.push_back({.center = toWorld.MultiplyPoint3x4(particle.position),
                        .velocity = toWorld.MultiplyVector(particle.velocity),
                        .radius = radius,
                        .moves = particle.velocity != Vector3::zero,
                        .turned = turned,
                        .sine = turned ? std::sin(turn) * radius : 0.f,
                        .cosine = turned ? std::cos(turn) * radius : 0.f});
  }
  m_placedFrame = Time::frameCount();
  m_placedRevision = system.revision();
  m_placedToWorld = toWorld;
}

std::pair<Vector3, Vector3> ParticleRenderer::AxesOf(const Placed& placed, const Vector3& right, const Vector3& up,
                                                     const RenderView& view) const {
  // A particle at rest has no direction to point in and is drawn as a billboard. For a moving one,
  // a radius of 0.5, a speed of 10 and a stretch of 0.06 give a long half side of 0.5 + 0.3 = 0.8.
  if (mode == ParticleRenderMode::Stretched && placed.moves) {
    return {placed.velocity.normalized() * placed.radius + placed.velocity * (stretch * 0.5f),
            AcrossView(view, placed.center, placed.velocity) * placed.radius};
  }
  if (placed.turned) {
    return {right * placed.cosine - up * placed.sine, up * placed.cosine + right * placed.sine};
  }
  return {right * placed.radius, up * placed.radius};
}

const ParticleSystem* ParticleRenderer::FindSystem() {
  if (!m_system) m_system = node().GetComponent<ParticleSystem>();
  return m_system.get();
}

Rect ParticleRenderer::FrameAt(float life) const {
  // The lower limit prevents a division by zero below, and the upper one keeps `columns * rows`
  // well within an int.
  const int columns = std::clamp(sheetColumns, 1, 1024);
  const int rows = std::clamp(sheetRows, 1, 1024);
  if (columns * rows == 1) return {0.f, 0.f, 1.f, 1.f};
  // With 4 columns, 2 rows and one cycle, a life of 0.75 gives frame 6, which is column 2 of the
  // lower row. Its corner is (0.5, 0), since rows count from the top but v runs upward.
  const int frame = std::max(Math::ToInt(life * sheetCycles * columns * rows), 0) % (columns * rows);
  const Vector2 size(1.f / columns, 1.f / rows);
  return {Vector2(frame % columns * size.x, (rows - 1 - frame / columns) * size.y), size};
}

}  // namespace Engine

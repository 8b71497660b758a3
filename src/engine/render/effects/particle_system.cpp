/*
 * Runs one particle effect. The playback calls set the emitting and paused flags, and the late
 * update then moves the living particles, drops the dead ones and emits what has fallen due on the
 * cycle clock. That clock is cut into spans that each lie within one cycle, and every birth in a
 * span goes through `Spawn`. Whatever changes the particle list or its contents also raises the
 * revision, by which the renderer knows that its placements are out of date.
 */
#include "engine/render/effects/particle_system.h"

#include <algorithm>

#include "base/math/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;
constexpr int kMostParticles = 16000;

int g_seed = 1;

/// Mixes the name into the seed, so that two systems of one effect do not draw alike.
int SeedFor(std::string_view name) {
  // Unsigned arithmetic lets the products wrap on overflow, and the cast to unsigned char gives
  // the same hash whether or not plain char is signed.
  uint32_t hash = 2166136261u ^ static_cast<uint32_t>(g_seed);
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(hash);
}

float Draw(RandomState& random, const ParticleRange& range) { return Math::Lerp(range.min, range.max, random.Value()); }

/// A place of birth and a direction, in the node's space.
Ray Draw(RandomState& random, const ParticleShape& shape) {
  if (shape.type == ParticleShapeType::Sphere) {
    const Vector3 point = shape.fromEdge ? random.OnUnitSphere() : random.InsideUnitSphere();
    // Only the place is scaled, so a radius of 0 still gives varied directions.
    return {point * shape.radius, point};
  }
  if (shape.type == ParticleShapeType::Box) {
    const Vector3 point{random.Value(), random.Value(), random.Value()};
    return {Vector3::Scale(point - Vector3::one * 0.5f, shape.size), Vector3::forward};
  }
  Vector2 point = random.InsideUnitCircle();
  if (shape.fromEdge) point.Normalize();
  // The tilt grows from the axis to the rim: with an angle of 30, a point halfway out leans by 15
  // degrees.
  const float tilt = shape.angle * Math::Deg2Rad * point.magnitude();
  return {Vector3(point * shape.radius),
          Vector3(point.normalized() * std::sin(tilt)) + Vector3::forward * std::cos(tilt)};
}

/// `visit` must not change the tree.
template <class Visit>
void VisitBelow(const Node& node, const Visit& visit) {
  // Leaves out the node itself, and goes on below children that have no system.
  for (const Ref<Node>& child : node.children()) {
    if (const auto system = child->GetComponent<ParticleSystem>()) visit(*system);
    VisitBelow(*child, visit);
  }
}

}  // namespace

void ParticleSystem::SeedParticles(int seed) { g_seed = seed; }

RandomState& ParticleSystem::Generator() {
  // The generator is seeded once, on the first draw, so a later change of name or seed does not
  // restart it.
  if (!std::exchange(m_hasRandom, true)) m_random = RandomState(SeedFor(node().name()));
  return m_random;
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren) VisitBelow(node(), [](ParticleSystem& system) { system.Play(false); });
  // The order matters. An inactive system keeps its pause, a paused one is resumed with its clock
  // untouched, and only one that is not emitting goes on to start a new run.
  if (!isActiveAndEnabled() || std::exchange(m_isPaused, false) || m_isEmitting) return;
  m_isEmitting = true;
  // A delay of 0.5 starts the clock at -0.5, and nothing is emitted until it passes zero.
  m_cycleTime = -std::max(delay, 0.f);
  m_owed = 0.f;
  m_hasLastPosition = false;
  m_particles.reserve(ExpectedCount());
}

void ParticleSystem::Stop(bool withChildren) {
  if (withChildren) VisitBelow(node(), [](ParticleSystem& system) { system.Stop(false); });
  m_isEmitting = m_isPaused = false;
}

void ParticleSystem::Pause(bool withChildren) {
  if (withChildren) VisitBelow(node(), [](ParticleSystem& system) { system.Pause(false); });
  m_isPaused = !isStopped();
  // Forgets the position, so that movement during the pause is not spread over the particles born
  // after it.
  m_hasLastPosition = false;
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) VisitBelow(node(), [](ParticleSystem& system) { system.Clear(false); });
  m_particles.clear();
  ++m_revision;
  // A system that has stopped emitting is fully stopped once it is empty, and so must not remain
  // paused.
  m_isPaused = m_isPaused && m_isEmitting;
}

const Matrix4x4& ParticleSystem::spaceToWorld() const {
  return space == ParticleSpace::Local ? node().localToWorld() : Matrix4x4::identity;
}

size_t ParticleSystem::ExpectedCount() const {
  const float longestLife = std::max(lifetime.min, lifetime.max);
  // Counts how many cycles' bursts can be alive together. When looping with a rate of 10, a life
  // of 2, a duration of 1 and one burst of 5, the count is 10 * 2 + 1 + 5 * 2 = 31.
  const float cycles = loop ? std::ceil(longestLife / std::max(duration, kShortestCycle)) : 1.f;
  float count = rate * (loop ? longestLife : std::min(longestLife, duration)) + 1.f;
  for (const ParticleBurst& burst : bursts) count += burst.count * cycles;
  return std::max(std::min({Math::CeilToInt(count), maxParticles, kMostParticles}), 0);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false);
  Clear(false);
}

void ParticleSystem::OnLateUpdate() {
  const float step = Time::deltaTime();
  // A step of zero must not get through, because `Spawn` divides by it.
  if (!isPlaying() || step <= 0.f) return;
  ++m_revision;
  m_pull = Vector3::down * (gravity * kGravity);
  if (gravity != 0.f && space == ParticleSpace::Local) m_pull = node().InverseTransformDirection(m_pull);

  // Living particles move before emission, since `Spawn` already moves each new one by its own
  // age.
  for (Particle& particle : m_particles) Move(particle, step);
  // The negated comparison also drops a particle whose age or lifetime is NaN.
  std::erase_if(m_particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
  if (m_isEmitting) Emit(step);
}

void ParticleSystem::Emit(float step) {
  const Vector3 position = node().position();
  m_travelled = std::exchange(m_hasLastPosition, true) ? position - m_lastPosition : Vector3::zero;
  m_lastPosition = position;

  const float cycle = std::max(kShortestCycle, duration);
  float from = m_cycleTime;
  m_cycleTime += step;
  // Under a huge time scale all but the last cycles of a step are left out.
  if (loop && m_cycleTime > 64.f * cycle) m_cycleTime = 63.f * cycle + std::fmod(m_cycleTime, cycle);
  // With a cycle of 1, a step from 0.9 to 1.2 emits for 0.9 to 1 with 0.2 remaining, then for 0 to
  // 0.2 with nothing remaining.
  while (m_cycleTime > 0.f) {
    const float to = std::min(m_cycleTime, cycle);
    EmitBetween(std::max(from, 0.f), to, m_cycleTime - to, step);
    if (m_cycleTime < cycle) return;
    m_isEmitting = loop;
    m_cycleTime = loop ? m_cycleTime - cycle : 0.f;
    from = 0.f;
  }
}

void ParticleSystem::EmitBetween(float from, float to, float remaining, float step) {
  for (const ParticleBurst& burst : bursts) {
    // The end is excluded, so a burst that falls where two steps meet fires only in the later one.
    if (!(burst.time >= from && burst.time < to)) continue;
    for (int left = burst.count; left > 0 && Spawn(0.f, step);) --left;
  }
  if (!(rate > 0.f)) return;
  // Each is born at its own moment within the step, so a stream has no gaps between frames.
  m_owed += rate * std::max(to - from, 0.f);
  // At a rate of 10 with 2.5 owed and nothing remaining, two are born, aged 0.15 and 0.05, and 0.5
  // carries over. When there is no room the debt is dropped, so it does not come out in a rush
  // later.
  while (m_owed >= 1.f) {
    m_owed -= 1.f;
    if (!Spawn(remaining + m_owed / rate, step)) m_owed = 0.f;
  }
}

bool ParticleSystem::Spawn(float age, float step) {
  if (particleCount() >= std::min(maxParticles, kMostParticles)) return false;
  RandomState& random = Generator();
  const Ray start = Draw(random, shape);
  // Braces evaluate from left to right, which fixes the order of the draws. Reordering them
  // changes what a given seed shows.
  Particle particle{start.origin,
                    start.direction * Draw(random, speed),
                    0.f,
                    Draw(random, lifetime),
                    Draw(random, size),
                    Draw(random, rotation),
                    Draw(random, spin)};
  if (space == ParticleSpace::World) {
    const Matrix4x4& toWorld = node().localToWorld();
    // Moves the birth back along the node's path: an age of half the step puts it halfway.
    particle.position = toWorld.MultiplyPoint3x4(particle.position) - m_travelled * Math::Clamp01(age / step);
    particle.velocity = toWorld.MultiplyVector(particle.velocity);
    // Local particles get the node's scale when drawn, but world ones are drawn with the identity
    // and must take it on here.
    particle.size *= toWorld.MultiplyVector(Vector3::right).magnitude();
  }
  Move(particle, age);
  m_particles.push_back(particle);
  return true;
}

void ParticleSystem::Move(Particle& particle, float step) const {
  particle.age += step;
  // Dividing keeps strong drag from reversing the motion: a drag of 10 over a step of 0.2 leaves a
  // third of the velocity, where a factor of 1 - 2 would turn it round.
  particle.velocity = (particle.velocity + m_pull * step) / (1.f + std::max(drag, 0.f) * step);
  particle.position += particle.velocity * step;
  particle.rotation += particle.spin * step;
}

}  // namespace Engine

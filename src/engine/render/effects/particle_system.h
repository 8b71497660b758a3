#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math/curve.h"
#include "base/math/geometry.h"
#include "base/math/gradient.h"
#include "base/math/random.h"
#include "engine/scene/component.h"

namespace Engine {

/// Each particle draws its own value from it.
struct ParticleRange {
  STORED float min = 0.f;
  STORED float max = 0.f;

  constexpr ParticleRange() = default;
  constexpr ParticleRange(float min, float max) : min(min), max(max) {}
};

/// Particles that are born together, at a time within each cycle.
struct ParticleBurst {
  STORED float time = 0.f;
  STORED int count = 0;

  constexpr ParticleBurst() = default;
  constexpr ParticleBurst(float time, int count) : time(time), count(count) {}
};

/// A sphere sends particles outward. A cone and a box send them along the node's +z.
enum class ParticleShapeType { Sphere, Cone, Box };

/// Where particles are born, around the node.
struct ParticleShape {
  STORED ParticleShapeType type = ParticleShapeType::Cone;
  /// Of the sphere, or of the cone's base.
  STORED float radius = 0.f;
  /// Between the cone's axis and its side, in degrees.
  STORED float angle = 25.f;
  /// Of the box.
  STORED Vector3 size = Vector3::one;
  /// Only on the sphere's surface, or on the rim of the cone's base.
  STORED bool fromEdge = false;
};

/// Local particles move with their node; those of the world stay behind.
enum class ParticleSpace { Local, World };

struct NATIVE Particle {
  Vector3 position;
  Vector3 velocity;
  float age;
  float lifetime;
  float size;
  float rotation;
  float spin;
};

/// Emits and moves particles, which the `ParticleRenderer` beside it draws. The node's scale scales the whole effect.
/// Switching it off drops every particle, and switching it on starts it afresh.
class ParticleSystem : public Component {
 public:
  /// Of one cycle of emission, in seconds.
  STORED float duration = 1.f;
  STORED bool loop = true;
  /// Before the first cycle.
  STORED float delay = 0.f;
  STORED bool playOnEnable = true;
  /// Particles a second.
  STORED float rate = 10.f;
  STORED std::vector<ParticleBurst> bursts;
  STORED int maxParticles = 1000;
  STORED ParticleShape shape;
  STORED ParticleSpace space = ParticleSpace::Local;

  STORED ParticleRange lifetime{1.f, 1.f};
  STORED ParticleRange speed{1.f, 1.f};
  STORED ParticleRange size{1.f, 1.f};
  /// In degrees, and degrees a second.
  STORED ParticleRange rotation;
  STORED ParticleRange spin;
  /// 1 is the earth's.
  STORED float gravity = 0.f;
  /// The share of its speed that a particle loses, per second.
  STORED float drag = 0.f;

  /// Both curves run from birth at 0 to death at 1, and multiply. One without keys changes nothing.
  STORED Color color = Color::white;
  STORED Gradient colorOverLife;
  STORED AnimationCurve sizeOverLife;

  /// Each system draws its particles' places, speeds and sizes from a generator of its own, which never disturbs the
  /// game's and is not disturbed by other systems: what one shows does not depend on the order in which systems were
  /// loaded or stepped. A system's sequence starts from this seed (1 until set) and its node's name, on its first draw;
  /// systems that draw for the first time after it is set again repeat what they drew in another run with that seed.
  NATIVE static void SeedParticles(int seed);

  /// Resumes after a pause, starts a new run after a stop, and otherwise does nothing. A system that is off ignores it.
  void Play(bool withChildren = true);
  /// Ends the emission. Particles live on to their end.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  /// Drops the particles.
  void Clear(bool withChildren = true);

  PROPERTY bool isEmitting() const { return m_isEmitting && !m_isPaused; }
  PROPERTY bool isPlaying() const { return !m_isPaused && !isStopped(); }
  PROPERTY bool isPaused() const { return m_isPaused; }
  /// Nothing is emitted any more, and no particle lives.
  PROPERTY bool isStopped() const { return !m_isEmitting && m_particles.empty(); }
  PROPERTY int particleCount() const { return static_cast<int>(m_particles.size()); }

  /// Oldest first, in the system's space.
  NATIVE std::span<const Particle> particles() const { return m_particles; }
  NATIVE const Matrix4x4& spaceToWorld() const;
  /// The most that it expects to have at a time.
  NATIVE size_t ExpectedCount() const;
  /// Changes whenever the particles do: they step, are born, die or are dropped.
  NATIVE uint64_t revision() const { return m_revision; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;
  void Emit(float step);
  /// What is due between two times of one cycle. `remaining` is the part of the step that comes after them.
  void EmitBetween(float from, float to, float remaining, float step);
  /// False when there is no room.
  bool Spawn(float age, float step);
  void Move(Particle& particle, float step) const;
  RandomState& Generator();

  std::vector<Particle> m_particles;
  RandomState m_random;
  bool m_hasRandom = false;
  uint64_t m_revision = 0;
  float m_cycleTime = 0.f;  ///< negative during the delay
  float m_owed = 0.f;       ///< the fraction of a particle that the rate has built up
  Vector3 m_pull;           ///< gravity, in the system's space
  Vector3 m_travelled;      ///< by the node, in this step
  Vector3 m_lastPosition;
  bool m_hasLastPosition = false;
  bool m_isEmitting = false;
  bool m_isPaused = false;
};

}  // namespace Engine

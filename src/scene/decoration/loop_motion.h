#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

// Scripts that move, turn or scroll their node for ever, in the fixed physics step. Each enabled axis adds one step
// to a swing counter, so with several axes a swing ends sooner.

/// The axes of a swing, in the node's own space, and which of them it uses.
class PingPongAnim : public Engine::Component {
 public:
  STORED Vector3 Left{-1.f, 0.f, 0.f};
  STORED Vector3 Up{0.f, 1.f, 0.f};
  STORED Vector3 Forward{0.f, 0.f, 1.f};
  STORED bool X = true;
  STORED bool Y = false;
  STORED bool Z = false;

 protected:
  /// Runs `step` with the axis vector of each enabled axis, x first.
  template <class Step>
  void ForEachAxis(Step step) const {
    if (X) step(Left);
    if (Y) step(Up);
    if (Z) step(Forward);
  }
};

/// Slides back and forth along its own axes, turning back `distance` from where it started.
class PingPongPosAnim final : public PingPongAnim {
 public:
  STORED float distance = 2.f;
  /// Units a second; its sign flips at each end.
  STORED float speed = 2.f;

  PROPERTY float fdistance() const { return m_fdistance; }

 private:
  void OnFixedStep() override;

  float m_fdistance = 0.f;
};

/// Swings back and forth about its own axes, turning back `angle` degrees from where it started.
class PingPongRotateAnim final : public PingPongAnim {
 public:
  STORED float angle = 30.f;
  /// Degrees a second; its sign flips at each end.
  STORED float speed = 100.f;

  PROPERTY float fAngle() const { return m_fAngle; }

 private:
  void OnStart() override;
  void OnFixedStep() override;

  float m_fAngle = 0.f;
};

/// Spins about its own -x, y and z axes, those that are switched on.
class RotateAnimation final : public Engine::Component {
 public:
  STORED bool X = true;
  STORED bool Y = false;
  STORED bool Z = false;
  /// Degrees a second.
  STORED float speed = 100.f;

 private:
  void OnFixedStep() override;
};

/// Scrolls the main texture of its renderer's own first material, from no offset at each switch-on.
class UvAnimation final : public Engine::Component {
 public:
  /// Texture widths a second.
  STORED float xspeed = 0.f;
  STORED float yspeed = 0.f;
  STORED Ref<Engine::Renderer> render;

  PROPERTY Vector2 offset() const { return v2; }

 private:
  void OnEnable() override;
  void OnFixedStep() override;

  Ref<Engine::Material> _material;
  Vector2 v2;
};

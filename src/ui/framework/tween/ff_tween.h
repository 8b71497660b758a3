#pragma once

#include "base/delegate.h"
#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "engine/scene/component.h"

namespace Engine {
class Node;
class RectTransform;
}  // namespace Engine

enum class FFTweenStyle { Once, PingPong, Loop, Forever };
enum class FFPositionType { Local, World, Anchored };

/// A tween that a scene places on a node, apart from the UI's tweens: it runs by itself from the node's hooks, from its
/// settings. Each run lasts `lifeTime` seconds of game time along `curve`; the first waits `startDealy` after each
/// switch-on. `Forever` carries on past the end value, one more whole change a run.
class FFTweenBase : public Engine::Component {
 public:
  /// Keeps the place in the run.
  void Pause();
  void Resume();
  /// Starts over from the beginning, as a switch-on does.
  void SetToStart();
  /// Shows the state at `time` seconds from the start of the first run.
  void SetTime(float time);

  STORED Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  STORED float startDealy = 0.f;
  STORED float lifeTime = 1.f;
  STORED FFTweenStyle style = FFTweenStyle::Once;
  /// At the end of a `Once` run.
  Action onFinished;

  PROPERTY bool canUpdate() const { return m_canUpdate; }
  PROPERTY bool pingpong() const { return m_pingpong; }
  PROPERTY int foreverTimes() const { return m_foreverTimes; }

 protected:
  /// Puts the node at its start.
  virtual void FFEnable() = 0;
  /// Applies a value of the curve; past 1 in `Forever` style.
  virtual void FFUpdate(float eval) = 0;

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Restart();
  /// The curve at this point of a run, or 1 for a run of no length.
  float Evaluate(float elapsed) const;

  double m_startTime = 0.;
  bool m_canUpdate = false;
  bool m_pingpong = false;
  float m_sleepTime = 0.f;
  int m_foreverTimes = 0;
  double m_pauseTime = 0.;
  bool m_started = false;
};

class FFTweenPosition final : public FFTweenBase {
 public:
  STORED Engine::Vector3 from;
  STORED Engine::Vector3 to;
  STORED FFPositionType positionType = FFPositionType::Local;
  /// What it moves; its own node unless set.
  STORED Ref<Engine::Node> t;

 protected:
  void FFEnable() override;
  void FFUpdate(float eval) override;
  void DropReferences() override;

 private:
  void Place(const Engine::Vector3& position);

  Weak<Engine::RectTransform> m_rectT;
  bool m_checked = false;
};

class FFTweenRotation final : public FFTweenBase {
 public:
  /// Euler angles in degrees.
  STORED Engine::Vector3 from;
  STORED Engine::Vector3 to;
  /// Turns the short way between the two rotations, rather than through the angles between.
  STORED bool quaternionLerp = true;
  STORED Ref<Engine::Node> t;

 protected:
  void FFEnable() override;
  void FFUpdate(float eval) override;
  void DropReferences() override;
};

/// Spins on from the rotation it first had, `speed` degrees on each axis for each unit of the curve.
class FFTweenRotationRound final : public FFTweenBase {
 public:
  STORED Engine::Vector3 speed;
  STORED Ref<Engine::Node> t;

 protected:
  void FFEnable() override;
  void FFUpdate(float eval) override;
  void DropReferences() override;

 private:
  Engine::Quaternion m_defaultQ;
  bool m_hasDefault = false;
};

class FFTweenScale final : public FFTweenBase {
 public:
  STORED Engine::Vector3 from{1.f, 1.f, 1.f};
  STORED Engine::Vector3 to{1.f, 1.f, 1.f};
  STORED Ref<Engine::Node> t;

 protected:
  void FFEnable() override;
  void FFUpdate(float eval) override;
  void DropReferences() override;
};

#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class ParticleSystem;
}

// Scripts that show, hide or remove their node on a timer, in game seconds. Scene files and node templates add them.

/// Hides its node `lifeTime` seconds after each switch-on, unless switched off before.
class AutoActiveFalse final : public Engine::Component {
 public:
  void ActiveFalseFunc();

  STORED float lifeTime = 1.f;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Holds a newly shown node back for `delayTime` seconds, then shows it. Switched off while it waits, it forgets the
/// wait; switched on again, it waits anew.
class CreatRoleDelay final : public Engine::Component {
 public:
  void DelayFunc();

  STORED float delayTime = 1.f;
  PROPERTY bool isInVokeing() const { return m_isInVokeing; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool m_isInVokeing = false;
};

/// Holds its node back for `delayTime` seconds the first time it is shown, and again after each switch-off.
class Delay final : public Engine::Component {
 public:
  void DelayFunc();

  STORED float delayTime = 1.f;
  PROPERTY bool canInvoke() const { return m_canInvoke; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool m_canInvoke = true;
};

/// Hides its node `delayTime` seconds after each switch-on, even when it was switched off and on meanwhile.
class DelayHide final : public Engine::Component {
 public:
  void DelayFunc();

  STORED float delayTime = 1.f;

 private:
  void OnEnable() override;
};

/// Destroys its node `time` seconds after it is created.
class Destroy final : public Engine::Component {
 public:
  STORED float time = 0.f;

 private:
  void OnCreate() override;
};

/// Hides its node once every particle system on and below it has stopped, at once when there is none.
class ParticleAutoDisable final : public Engine::Component {
 private:
  void OnStart() override;
  void OnUpdate() override;

  std::vector<Ref<Engine::ParticleSystem>> particleSystems;
};

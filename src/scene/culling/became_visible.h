#pragma once

#include "engine/render/camera/render_hooks.h"

namespace Engine {
class ParticleSystem;
}

/// Pauses an effect while no camera sees the renderer beside it: a particle system with its children, or else a
/// behaviour, which is switched off.
class BecameVisible final : public Engine::RendererHook {
 public:
  STORED Ref<Engine::ParticleSystem> particle;
  STORED Ref<Engine::Component> behaviour;

 private:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

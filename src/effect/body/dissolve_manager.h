#pragma once

#include "core/core_singleton.h"
#include "effect/body/dissolve_component.h"

/// The scripts' way to an object's `DissolveComponent`, which each call adds when it is missing.
class DissolveManager final : public CoreSingleton<DissolveManager> {
 public:
  void Init();

  /// See `DissolveComponent::StartDissolve`. With neither a path nor a texture it uses the built-in noise.
  void StartDissFromTo(ComponentObject& o, const std::string& noiseTxtPath, const Ref<Engine::Texture>& noiseTxt,
                       const Color& dissColor, float fromAmount, float toAmount, float duringTime, float amountOffset,
                       const Vector4& colorAnimate, const Vector4& disTxt_ST, bool autoRecovery);
  void StopDiss(ComponentObject& o);
  void RecoveryDiss(ComponentObject& o);

  Ref<Engine::Texture> LoadDissTxt(const std::string& path, const Ref<DissolveComponent>& c);

 private:
  Ref<Engine::Texture> m_DefaultDissTexture;
};

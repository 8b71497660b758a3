/*
 * Passes start, stop and recover requests on to the dissolve component of the object concerned.
 * `Init` has to run before the rest: it loads the fallback noise and installs the hook by which a
 * component turns a path into a texture. That hook leads to `LoadDissTxt` and so to the shared
 * texture lookup.
 */
#include "effect/body/dissolve_manager.h"

#include "effect/body/texture_loading.h"
#include "engine/assets/resources.h"

using Engine::Texture;

void DissolveManager::Init() {
  m_DefaultDissTexture = Engine::Resources::Load<Texture>("Sources/Dissvloe");
  DissolveComponent::m_loadNosieFun = {this, &DissolveManager::LoadDissTxt};
}

void DissolveManager::StartDissFromTo(ComponentObject& o, const std::string& noiseTxtPath, const Ref<Texture>& noiseTxt,
                                      const Color& dissColor, float fromAmount, float toAmount, float duringTime,
                                      float amountOffset, const Vector4& colorAnimate, const Vector4& disTxt_ST,
                                      bool autoRecovery) {
  // The fallback applies only when both sources are missing. With a path alone, `noise` stays null
  // and the component gets the path to work from.
  const Ref<Texture> noise = noiseTxtPath.empty() && !noiseTxt ? m_DefaultDissTexture : noiseTxt;
  o.GetOrAddComponent<DissolveComponent>()->StartDissolve(noiseTxtPath, noise, dissColor, fromAmount, toAmount,
                                                          duringTime, amountOffset, colorAnimate, disTxt_ST,
                                                          autoRecovery);
}

void DissolveManager::StopDiss(ComponentObject& o) { o.GetOrAddComponent<DissolveComponent>()->StopDissolve(); }

void DissolveManager::RecoveryDiss(ComponentObject& o) { o.GetOrAddComponent<DissolveComponent>()->Recover(); }

Ref<Texture> DissolveManager::LoadDissTxt(const std::string& path, const Ref<DissolveComponent>& c) {
  return FindOrRequestTexture(path, c);
}

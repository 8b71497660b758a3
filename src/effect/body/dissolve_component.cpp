/*
 * Runs a dissolve over time by writing into the materials of the owner's model. `StartDissolve`
 * records the run and prepares what it can; `Update` completes the preparation, derives the amount
 * from the time passed and stops the run at its end. `m_isDissolve` and `m_isSetNosieTxt` tell how
 * far the materials are prepared, so a body or noise texture that comes late is still picked up.
 * `Recover` undoes the preparation, and also runs when the component is removed or the body is
 * replaced or released.
 */
#include "effect/body/dissolve_component.h"

#include "core/log/log_system.h"
#include "effect/body/character_shader_utility.h"
#include "effect/internal/body_materials.h"
#include "engine/scene/time.h"
#include "logic/utility/logic_math_util.h"

using Engine::Material;
using Engine::Math;
using Engine::Texture;
using Engine::Time;

namespace Logic::Component {
namespace {

constexpr std::string_view kNoiseMap = "_DissolveMap";

}  // namespace

void DissolveComponent::Added() {
  ComponentObject& owner = *Owner();
  m_subscriptions.Add(owner, NotifyMessage::MainBodyReplace, {this, &DissolveComponent::OnMainBodyReplace});
  m_subscriptions.Add(owner, NotifyMessage::SelfRelease, {this, &DissolveComponent::OnSelfRelease});
}

void DissolveComponent::Update() {
  if (!m_IsStart) return;
  // Both calls are repeated in each update, since the body or the noise may not have been there at
  // the start. Once done, they return at once.
  CreateDissolveData();
  SetNosieTxt();

  const float passed = Time::time() - m_startTime;
  // A zero duration is over at once, even before any time has passed; a negative one stops at the start amount.
  const float rate = m_duringTime == 0.f ? 1.f : Math::Clamp01(passed / m_duringTime);
  // From 0.2 to 1 over 2 seconds, 0.5 seconds give a rate of 0.25 and an amount of 0.4.
  m_curAmount = Math::Clamp01(m_fromAmount + (m_toAmount - m_fromAmount) * rate);
  SetDissAmount(m_curAmount);
  // The stop comes after the write, so a long frame still lands on the end amount. `StopDissolve`
  // also reads `m_curAmount` to decide whether to recover.
  if (m_duringTime == 0.f || passed > m_duringTime) StopDissolve();
}

void DissolveComponent::Removed() {
  // Must come before the fields are cleared, since it needs `m_OData` and `m_isDissolve` to find
  // and undo the materials.
  Recover();
  m_subscriptions.WithdrawAll();
  Recovery(this);
  m_OData = nullptr;
  m_curAmount = m_amountOffset = m_fromAmount = m_toAmount = m_startTime = m_duringTime = 0.f;
  m_dissColor = Color::white;
  m_isDissolve = m_isSetNosieTxt = false;
  m_noiseTxtPath.clear();
  m_noiseTxt = nullptr;
  m_noiseTxt_tf = Vector4();
}

void DissolveComponent::StartDissolve(const std::string& noiseTxtPath, const Ref<Texture>& noiseTxt,
                                      const Color& dissColor, float fromAmount, float toAmount, float duringTime,
                                      float amountOffset, const Vector4&, const Vector4& disTxt_ST, bool autoRecovery) {
  // Refused before any field is changed, so a run already under way goes on.
  if (noiseTxtPath.empty() && !noiseTxt) {
    return LogSystem::LogError("=== StartDissolve === erro: noiseTxtPath IsNullOrEmpty & noiseTxt IsNull!!!");
  }
  m_IsStart = true;
  m_fromAmount = fromAmount;
  m_toAmount = toAmount;
  m_autoRecovery = autoRecovery;
  m_duringTime = duringTime;
  m_startTime = Time::time();
  m_dissColor = dissColor;
  m_amountOffset = amountOffset;
  m_noiseTxtPath = noiseTxtPath;
  m_noiseTxt = noiseTxt;
  m_noiseTxt_tf = disTxt_ST;

  CreateDissolveData();
  // The owner may not be updated before this frame is drawn, and the materials still hold the last run's amount.
  SetDissAmount(Math::Clamp01(fromAmount));
  // The path is already stored, as `AsyncLoadNotify` compares against it. A null result is not
  // assigned, so it cannot wipe out a texture delivered during the call.
  if (!m_noiseTxt && m_loadNosieFun) {
    if (const Ref<Texture> loaded = m_loadNosieFun(noiseTxtPath, this)) m_noiseTxt = loaded;
  }
  SetNosieTxt();
}

void DissolveComponent::StartDissolve(const std::string& noiseTxtPath, const Ref<Texture>& noiseTxt, uint32_t dissColor,
                                      float fromAmount, float toAmount, float duringTime, float startAmount,
                                      const Vector4& colorAnimate, const Vector4& disTxt_ST, bool autoRecovery) {
  // `startAmount` is passed on as `amountOffset`, the border's width; the run still starts at
  // `fromAmount`.
  StartDissolve(noiseTxtPath, noiseTxt, LogicMathUtil::UintToColor(dissColor), fromAmount, toAmount, duringTime,
                startAmount, colorAnimate, disTxt_ST, autoRecovery);
}

void DissolveComponent::StopDissolve() {
  // Clearing the flag first ends the mutual calls with `Recover`: its own call to `StopDissolve`
  // returns here, and the materials are undone once.
  if (!std::exchange(m_IsStart, false)) return;
  if (m_autoRecovery && (m_curAmount <= 0.f || m_curAmount >= 1.f)) Recover();
}

void DissolveComponent::Recover() {
  StopDissolve();
  if (!std::exchange(m_isDissolve, false)) return;
  // Lets the next run write its noise again.
  m_isSetNosieTxt = false;
  ForEachMaterial(m_OData, [](const Ref<Material>& material) {
    material->SetTexture(kNoiseMap, nullptr);
    CharacterShaderUtility::SetDissEnable(material, false);
  });
}

void DissolveComponent::SetDissAmount(float amount) {
  // Before the materials are prepared the amount is dropped. `m_curAmount` is not changed here,
  // and a running dissolve overwrites the amount in its next update.
  if (!m_isDissolve) return;
  static const int id = Engine::Shader::PropertyToID("_DissolveIntensity");
  ForEachMaterial(m_OData, [&](const Ref<Material>& material) { material->SetFloat(id, amount); });
}

void DissolveComponent::set_noiseTxt(const Ref<Texture>& texture) {
  m_noiseTxt = texture;
  SetNosieTxt();
}

bool DissolveComponent::AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strFileName, const Any&) {
  // A texture for an earlier path is refused, so a slow load cannot replace the noise of a newer
  // start.
  if (strFileName != m_noiseTxtPath) return false;
  set_noiseTxt(Cast<Texture>(resObj));
  return true;
}

// A failed load does not stop the run: the amounts are still written, without a noise from here.
void DissolveComponent::AsyncLoadError(const std::string&, const Any&, const std::string&) {}
void DissolveComponent::OnSelfRelease(const Any&, const Any&) { Recover(); }
// The run ends with the old body and does not carry over to the new one.
void DissolveComponent::OnMainBodyReplace(const Any&, const Any&) { Recover(); }

void DissolveComponent::CreateDissolveData() {
  if (m_isDissolve) return;
  const Ref<ModelObject> owner = Cast<ModelObject>(Owner());
  m_OData = owner && owner->MainBody() ? MaterialTableOf(owner) : nullptr;
  // `m_isDissolve` stays false without a body or materials, so the next update tries again. Once
  // it is set, the table is kept, and `Recover` works on the same one.
  if (!m_OData || m_OData->Count() == 0) return;
  m_isDissolve = true;
  ForEachMaterial(m_OData, [&](const Ref<Material>& material) {
    CharacterShaderUtility::SetDissEnable(material, true);
    material->SetFloat("_DissolveBorderIntensity", m_amountOffset);
    material->SetColor("_DissolveBorderColor", m_dissColor);
  });
}

void DissolveComponent::SetNosieTxt() {
  // Only the first noise after a preparation is written; a later one waits until `Recover` has
  // cleared the flag.
  if (m_isSetNosieTxt || !m_noiseTxt || !m_isDissolve) return;
  m_isSetNosieTxt = true;
  ForEachMaterial(m_OData, [&](const Ref<Material>& material) {
    material->SetTexture(kNoiseMap, m_noiseTxt);
    if (m_noiseTxt_tf == Vector4::zero) return;
    // The first two numbers are the tiling and the last two the offset: (2, 2, 0.5, 0) repeats the
    // noise twice each way and shifts it by half.
    material->SetTextureScale(kNoiseMap, {m_noiseTxt_tf.x, m_noiseTxt_tf.y});
    material->SetTextureOffset(kNoiseMap, {m_noiseTxt_tf.z, m_noiseTxt_tf.w});
  });
}

}  // namespace Logic::Component

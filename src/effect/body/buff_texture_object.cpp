/*
 * Lays a cover texture and a colour over a creature's materials for a time, and can tween float
 * shader properties meanwhile. Texture, body and tween data may arrive at different times, so
 * `SetTexture`, `SetColor` and `SetInitProPerty` each do nothing until their needs are met, then
 * raise a flag that stops a second run; later arrivals simply call them again. Values that the
 * tween overwrites are kept in `m_OrginalDataDic` and written back when the overlay completes, is
 * freed, or loses its creature or the body's materials.
 */
#include "effect/body/buff_texture_object.h"

#include "base/text/number.h"
#include "core/log/log_system.h"
#include "effect/body/buff_texture_controller.h"
#include "effect/body/character_shader_utility.h"
#include "effect/internal/body_materials.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/time.h"
#include "logic/utility/ease_utils.h"

using Engine::Material;
using Engine::Math;
using Engine::Texture2D;
using Engine::Time;

namespace {

constexpr std::string_view kCoverMap = "_CoverMap";
constexpr std::string_view kCoverColor = "_CoverColor";

void SetIfDeclared(Material& material, int id, float value) {
  if (material.HasProperty(id)) material.SetFloat(id, value);
}

Ref<Texture2D> CopyOf(Texture2D& source) {
  const auto copy = New<Texture2D>(source.width(), source.height(), source.format(), source.mipmapCount() > 1);
  copy->set_name(source.name());
  copy->set_filterMode(source.filterMode());
  copy->set_wrapMode(source.wrapMode());
  copy->set_wrapModeV(source.wrapModeV());
  copy->SetPixels32(source.GetPixels32());
  copy->Apply(true);
  return copy;
}

}  // namespace

void BuffTextureObject::SetData(LogicObjectBase& lo, const std::string& texturePath, const Vector2& textureScale,
                                const Color& color, float duration) {
  // Must come before the new data: it restores the materials of an earlier use through the old
  // `m_MatDatas`, and lowers `m_isLive`.
  Free();
  m_isLive = true;
  m_Lo = &lo;
  m_During = duration;
  m_fBeginTime = Time::time();
  m_Color = color;
  m_texturePath = texturePath;
  m_TextureScale = textureScale;
  m_MatDatas = MaterialTableOf(&lo);
  m_subscriptions.Add(lo, NotifyMessage::SelfRelease, {this, &BuffTextureObject::OnSelfRelease});
  m_subscriptions.Add(lo, NotifyMessage::MainBodyAttached2, {this, &BuffTextureObject::OnMainBodyAttached});
  m_subscriptions.Add(lo, NotifyMessage::RecoverSelfMaterial, {this, &BuffTextureObject::OnRecoverSelfMaterial});

  // The loader may return the texture or deliver it through `AsyncLoadNotify`, which checks
  // `m_isLive` and `m_texturePath`, so both are set by now. If it delivers during this call,
  // `!m_Texture` keeps that copy. A texture returned here is not owned, and `Free` will not
  // destroy it.
  if (LoadFunc) {
    if (const auto texture = Cast<Engine::Texture>(LoadFunc(texturePath, this)); texture && !m_Texture)
      m_Texture = texture;
  }
  SetTexture();
  SetColor();
}

void BuffTextureObject::DataTweenFormTo(std::string_view dataFromStr, std::string_view dataToStr, float time,
                                        int tweenType) {
  // Stands for "nothing written yet", so that the next `Update` sees a changed rate and writes.
  m_tempRate = -1.f;
  // The negated comparison refuses NaN as well as negative times.
  if (!(time >= 0.f) || dataToStr.empty()) return;
  m_IsSetInitProperty = false;
  m_DataTweenBeginTime = Time::time();
  m_DataTweenDuration = time;
  // A time of 0 means finished from the start: `SetInitProPerty` then writes the end values at
  // once.
  m_dataTweenPassRate = time > 0.f ? 0.f : 1.f;
  m_tweenType = tweenType;
  Parse(dataFromStr, m_FromDataDic);
  Parse(dataToStr, m_ToDataDic);
  SetInitProPerty();
}

void BuffTextureObject::Update() {
  const float now = Time::time();
  if (now - m_fBeginTime >= m_During) return Complete();

  if (const float passed = now - m_DataTweenBeginTime; passed > 0.f) {
    // A tween of 4 s that began 1 s ago has rate 0.25 before easing; past its time it stays at 1.
    // Without a tween the duration is 0 and the rate 1, but `WriteTween` then has no targets to
    // write.
    const float rate = m_DataTweenDuration > 0.f ? std::min(passed / m_DataTweenDuration, 1.f) : 1.f;
    m_dataTweenPassRate = EaseUtils::Instance().GetValue(0.f, 1.f, rate, m_tweenType);
  }
  if (m_dataTweenPassRate != m_tempRate) WriteTween();
}

void BuffTextureObject::Complete() {
  // The materials are restored before the callback, because the controller answers it by applying
  // the creature's other overlays on top.
  ClearTexture();
  ResetProperty();
  m_OnComplete.TryInvoke(this);
}

void BuffTextureObject::Free() {
  m_subscriptions.WithdrawAll();
  // This and `ResetProperty` work through `m_MatDatas`, so they run before it is dropped.
  ClearTexture();
  ResetProperty();
  m_Lo = nullptr;
  m_MatDatas = nullptr;
  m_isLive = m_IsSetColor = false;

  m_DataTweenDuration = m_DataTweenBeginTime = 0.f;
  m_tweenType = static_cast<int>(EEaseType::linear);
  m_FromDataDic.clear();
  m_ToDataDic.clear();

  // Only the copy made in `AsyncLoadNotify` is destroyed, and only after `ClearTexture` has taken
  // it off the materials.
  if (std::exchange(m_ownsTexture, false) && m_Texture) m_Texture->DestroyNow();
  m_Texture = nullptr;
}

void BuffTextureObject::SetTexture() {
  if (m_IsSetTexture || !HasMaterials() || !m_Texture) return;
  ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) { Cover(material); });
  m_IsSetTexture = true;
}

void BuffTextureObject::SetColor() {
  if (m_IsSetColor || !HasMaterials()) return;
  ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) {
    if (material->HasProperty(kCoverColor)) material->SetColor(kCoverColor, m_Color);
  });
  m_IsSetColor = true;
}

void BuffTextureObject::SetInitProPerty() {
  if (m_IsSetInitProperty || !HasMaterials()) return;
  for (const auto& [id, end] : m_ToDataDic) {
    // Has to read the materials before the start value is written below, or that value would later
    // be restored as the original.
    RecordOriginal(id);
    // With a duration, a property that has no start value gives nothing here and is left as it is
    // for now.
    const std::optional<float> first = m_DataTweenDuration <= 0.f ? end : Find(m_FromDataDic, id);
    if (first)
      ForEachMaterial(m_MatDatas,
                      [&, id = id](const Ref<Material>& material) { SetIfDeclared(*material, id, *first); });
  }
  m_IsSetInitProperty = true;
}

// Takes off whatever cover the materials show, even another overlay's, which is why the controller
// applies the remaining ones again afterwards.
void BuffTextureObject::ClearTexture() {
  m_IsSetTexture = false;
  ForEachMaterial(m_MatDatas, [](const Ref<Material>& material) {
    CharacterShaderUtility::SetCoverEnable(material, false);
    if (!material->HasProperty(kCoverMap)) return;
    material->SetTextureScale(kCoverMap, Vector2::one);
    material->SetTexture(kCoverMap, nullptr);
  });
}

void BuffTextureObject::ResetProperty() {
  m_IsSetInitProperty = false;
  ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) {
    for (const Number& original : m_OrginalDataDic) SetIfDeclared(*material, original.id, original.value);
  });
  m_OrginalDataDic.clear();
}

void BuffTextureObject::OnSelfRelease(const Any&, const Any&) {
  // Now, and not in `Free`: by then the table may be another creature's.
  ClearTexture();
  ResetProperty();
  m_MatDatas = nullptr;
  // With no creature left, `CompleteBuffTexture` retires this overlay and applies no others.
  m_Lo = nullptr;
  m_OnComplete.TryInvoke(this);
}

void BuffTextureObject::OnMainBodyAttached(const Any&, const Any&) {
  // The old table stays if the creature has none. The three calls below act only where a flag is
  // down, as `OnRecoverSelfMaterial` leaves them.
  if (const auto table = MaterialTableOf(Lo())) m_MatDatas = table;
  SetTexture();
  SetColor();
  SetInitProPerty();
}

void BuffTextureObject::OnRecoverSelfMaterial(const Any&, const Any&) {
  ClearTexture();
  ResetProperty();
  // The next body has neither the colour nor what a finished tween has left.
  m_IsSetColor = false;
  m_tempRate = -1.f;
}

bool BuffTextureObject::AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, const Any&) {
  const Ref<Texture2D> texture = Cast<Texture2D>(resObj);
  // An overlay is pooled and used again, so an answer may come late: after it was freed, or for
  // the path of an earlier use.
  if (!texture || !m_isLive || m_Texture || strObjectName != m_texturePath) return false;
  // The overlay owns this copy, so `Free` can destroy it without touching the loaded texture.
  m_Texture = CopyOf(*texture);
  m_ownsTexture = true;
  SetTexture();
  SetColor();
  SetInitProPerty();
  return true;
}

void BuffTextureObject::AsyncLoadError(const std::string&, const Any&, const std::string&) {}

// From "a:1|b|a:3" this logs the "b", goes on, and ends with the single entry a = 3.
void BuffTextureObject::Parse(std::string_view text, Numbers& numbers) {
  numbers.clear();
  while (!text.empty()) {
    const std::string_view entry = text.substr(0, text.find('|'));
    // The last entry has no "|" behind it, so its size plus one would reach past the text.
    text.remove_prefix(std::min(entry.size() + 1, text.size()));
    const size_t colon = entry.find(':');
    const auto value = colon == entry.npos ? std::nullopt : Text::TryParse<float>(entry.substr(colon + 1));
    if (!value) {
      LogSystem::LogError("A buff's tween entry is not \"name:number\": \"{}\"", entry);
      continue;
    }
    const int id = Engine::Shader::PropertyToID(entry.substr(0, colon));
    // A repeated name replaces the earlier value, so each id is listed once.
    std::erase_if(numbers, [&](const Number& number) { return number.id == id; });
    numbers.push_back({id, *value});
  }
}

std::optional<float> BuffTextureObject::Find(const Numbers& numbers, int id) {
  const auto found = std::ranges::find(numbers, id, &Number::id);
  return found == numbers.end() ? std::nullopt : std::optional(found->value);
}

bool BuffTextureObject::HasMaterials() const { return m_MatDatas && m_MatDatas->Count() > 0; }

void BuffTextureObject::Cover(const Ref<Material>& material) const {
  CharacterShaderUtility::SetCoverEnable(material, true);
  if (!material->HasProperty(kCoverMap)) return;
  material->SetTexture(kCoverMap, m_Texture);
  material->SetTextureScale(kCoverMap, m_TextureScale);
}

void BuffTextureObject::RecordOriginal(int id) {
  // The first record stands: by a second tween the materials hold what the first one wrote.
  if (Find(m_OrginalDataDic, id)) return;
  std::optional<float> original;
  ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) {
    // One value serves the whole body: the last material with the property decides, and
    // `ResetProperty` writes it to each that has it.
    if (material->HasProperty(id)) original = material->GetFloat(id);
  });
  // What the materials hold may be another overlay's doing.
  for (const Ref<BuffTextureObject>& other : BuffTextureController::Instance().running()) {
    // If the property was 1 and an earlier overlay on this creature has tweened it to 3, the
    // materials say 3 but that overlay's record gives the true 1.
    if (const auto earlier = Find(other->m_OrginalDataDic, id); earlier && other->m_Lo == m_Lo) original = earlier;
  }
  if (original) m_OrginalDataDic.push_back({id, *original});
}

void BuffTextureObject::WriteTween() {
  // `m_tempRate` is left alone here, so `Update` tries again until the texture is on.
  if (!m_IsSetTexture) return;
  // At this rate an entry from 2 to 6 is written as 3 when the rate is 0.25.
  m_tempRate = m_dataTweenPassRate;
  ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) {
    for (const Number& end : m_ToDataDic) {
      const float start = Find(m_FromDataDic, end.id).value_or(material->GetFloat(end.id));
      SetIfDeclared(*material, end.id, Math::Lerp(start, end.value, m_tempRate));
    }
  });
}

void BuffTextureObject::Reapply() {
  if (m_IsSetTexture) {
    ForEachMaterial(m_MatDatas, [&](const Ref<Material>& material) {
      // A dissolve that began after the cover keeps the body.
      if (!CharacterShaderUtility::isDissEnable(material)) Cover(material);
    });
  }
  // Lowering the flag lets the setter run again, but only if it had run before; an overlay still
  // waiting for its materials goes on waiting.
  if (std::exchange(m_IsSetColor, false)) SetColor();
  if (std::exchange(m_IsSetInitProperty, false)) SetInitProPerty();
  // Comes last, because `SetInitProPerty` has just put the start values back and the tween may be
  // well past them.
  WriteTween();
}

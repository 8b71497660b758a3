/*
 * Holds the asset of one bundle resource and passes loading and reference counts on to the bundle
 * that owns the record. The link to the bundle is weak, so each use locks it first, and gives an
 * empty answer or does nothing once the bundle is gone. The asset changes through the virtual
 * `SetResObj`, where `SpriteData` works out its sprite and `FAniResData` turns text into an
 * animation.
 */
#include "ui/framework/core/res/res_data.h"

#include <fmt/format.h>

#include "base/type.h"
#include "engine/assets/text_asset.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/platform/log.h"
#include "ui/framework/core/res/ui_res_bundle.h"
#include "ui/framework/graphic/f_ani_data.h"

namespace UI::UIRes {

void ResData::Attach(UIResBundle& owner, std::string resName, std::string ext) {
  m_bundle = &owner;
  name = std::move(resName);
  extention = std::move(ext);
}

std::string ResData::ToString() const {
  // Reads the field directly, so that writing the record as text does not make the bundle supply
  // an asset.
  const Ref<Object> object = m_obj;
  return fmt::format("{}\t{}.{}\t{}", m_referCount, name, extention, object ? object->GetType().shortName() : "");
}

const std::string& ResData::resUrl() const {
  // Built on first use and then kept, so a later change of name or extension does not show. Bundle
  // "icons", name "star" and extension "png" give "icons/star.png".
  if (m_resUrl.empty()) m_resUrl = fmt::format("{}/{}.{}", bundleName(), name, extention);
  return m_resUrl;
}

Ref<Object> ResData::DoGetResObj() {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->DoGetResObj(*this) : nullptr;
}

void ResData::SetResObj(const Ref<Object>& value, bool) { m_obj = value; }

BundleState ResData::state() const {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->state : BundleState::Empty;
}

std::string ResData::bundleName() const {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->name : std::string();
}

bool ResData::alphaSplit() const {
  const Ref<UIResBundle> owner = bundle();
  return owner && owner->alphaSplit();
}

std::string ResData::alphaTextureName() const {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->alphaTextureName().value_or("") : std::string();
}

std::string ResData::alphaTextureResName() const {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->alphaTextureResName().value_or("") : std::string();
}

std::string ResData::alphaTextureFlag() const { return alphaTextureResName(); }

Ref<Engine::Texture> ResData::alphaTexture() const {
  const Ref<UIResBundle> owner = bundle();
  return owner ? owner->alphaTexture() : nullptr;
}

void ResData::TryLoad(const Delegate<void()>& successFunc, const Delegate<void()>& errorFunc) {
  if (const Ref<UIResBundle> owner = bundle()) owner->TryLoad(successFunc, errorFunc);
}

void ResData::CancelLoading(const Delegate<void()>& successFunc, const Delegate<void()>& errorFunc) {
  if (const Ref<UIResBundle> owner = bundle()) owner->CancelLoading(successFunc, errorFunc);
}

void ResData::AddResRefer() {
  ++m_referCount;
  // The bundle is told after the record's own count has changed, here and in `RemoveResRefer`, so
  // it finds the new count if it reads it.
  if (const Ref<UIResBundle> owner = bundle()) owner->AddResRefer(Ref<ResData>(this));
}

void ResData::RemoveResRefer() {
  // A reference that was never taken, or was dropped by a release, must not lower the bundle's count for others.
  if (m_referCount <= 0) return;
  --m_referCount;
  if (const Ref<UIResBundle> owner = bundle()) owner->RemoveResRefer(Ref<ResData>(this));
}

void ResData::Clear() {
  SetResObj(nullptr, false);
  // The bundle is not told, as it makes this call itself. A holder that removes its reference
  // later finds 0 and changes nothing, unless new references were added meanwhile.
  m_referCount = 0;
}

void SpriteData::SetResObj(const Ref<Object>& value, bool isSpriteAtlas) {
  m_obj = value;
  if (isSpriteAtlas) {
    const Ref<Engine::SpriteAtlas> atlas = Cast<Engine::SpriteAtlas>(value);
    m_SpriteAtlas = atlas;
    // The atlas is asked by the record's name, so that must equal the sprite's name in the atlas.
    m_sprite = atlas ? atlas->GetSprite(name) : nullptr;
  } else {
    // A null value fails both casts below and leaves the record without a sprite, which
    // `DropResObj` relies on.
    m_SpriteAtlas = nullptr;
    m_sprite = Cast<Engine::Sprite>(value);
    // A picture kept in a bundle of its own arrives as its whole texture, which it covers.
    if (const Ref<Engine::Texture> texture = Cast<Engine::Texture>(value)) m_sprite = New<Engine::Sprite>(*texture);
  }
  // Zero marks these as not read yet. Without the reset, the getters would give the old sprite's
  // coordinates for the new one.
  m_uvOuter = m_uvInner = m_padding = Vector4::zero;
}

Ref<Object> SpriteData::GetResObj() const {
  // `m_obj` is the atlas itself in this case, so the sprite taken from it is given instead.
  if (m_SpriteAtlas) return liveSprite();
  return m_obj;
}

void SpriteData::Clear() {
  DropResObj();
  m_referCount = 0;
}

void SpriteData::DropResObj() {
  m_sprite = nullptr;
  m_SpriteAtlas = nullptr;
  SetResObj(nullptr, false);
}

Ref<Engine::Sprite> SpriteData::liveSprite() const { return m_sprite ? m_sprite : nullptr; }

Ref<Engine::Sprite> SpriteData::sprite() {
  // Called for its effect, not its result: the bundle may fill the record, and `m_sprite` is read
  // only after that.
  DoGetResObj();
  return liveSprite();
}

namespace {

// Turns position and size into edges: x 0.25, y 0.5, width 0.25, height 0.125 gives (0.25, 0.5,
// 0.5, 0.625).
Vector4 Edges(const Rect& rect) { return {rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax()}; }

}  // namespace

Vector4 SpriteData::uvOuter() {
  const Ref<Engine::Sprite> picture = liveSprite();
  // Reads what the record holds now and, unlike `sprite`, does not ask the bundle to supply it.
  if (m_uvOuter == Vector4::zero && picture) m_uvOuter = Edges(picture->outerUv());
  return m_uvOuter;
}

Vector4 SpriteData::uvInner() {
  const Ref<Engine::Sprite> picture = liveSprite();
  if (m_uvInner == Vector4::zero && picture) m_uvInner = Edges(picture->innerUv());
  return m_uvInner;
}

Vector4 SpriteData::padding() {
  const Ref<Engine::Sprite> picture = liveSprite();
  // A sprite whose padding really is zero is asked again at each read, with the same result.
  if (m_padding == Vector4::zero && picture) m_padding = picture->padding();
  return m_padding;
}

Vector4 SpriteData::border() const {
  const Ref<Engine::Sprite> picture = liveSprite();
  return picture ? picture->border() : Vector4::zero;
}

Rect SpriteData::rect() const {
  const Ref<Engine::Sprite> picture = liveSprite();
  return picture ? picture->rect() : Rect();
}

Vector2 SpriteData::pivot() const {
  const Ref<Engine::Sprite> picture = liveSprite();
  return picture ? picture->pivot() : Vector2::zero;
}

// The steps that scripts may replace, out of line so that a patch reaches them.

const std::string& ResData::GetCompareFlag() const { return name; }

Ref<Object> ResData::GetResObj() const { return m_obj; }

void ResData::DropResObj() { SetResObj(nullptr, false); }

// ----- FAniResData

void FAniResData::SetResObj(const Ref<Object>& value, bool isSpriteAtlas) {
  const Ref<Engine::TextAsset> text = Cast<Engine::TextAsset>(value);
  if (!text) {
    // Emptied (cleared or dropped) or given a finished animation: a text refused before may be tried again.
    m_refused = Weak<Object>();
    return ResData::SetResObj(value, isSpriteAtlas);
  }
  // Compares the object, not its content: a new load that brings a new text object is parsed
  // again.
  if (m_refused.Lock() == value) return;
  try {
    // The text is parsed before the base stores anything, so when it is refused the record keeps
    // what it held. Errors other than `FormatError` go on to the caller.
    ResData::SetResObj(UControl::FAnimation::FAniData::FromJson(text->text()), false);
  } catch (const FormatError& error) {
    m_refused = value;
    Engine::Log::Error(fmt::format("UI animation {}: {}", resUrl(), error.what()));
  }
}

}  // namespace UI::UIRes

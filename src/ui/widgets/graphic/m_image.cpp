/*
 * Turns the skin a widget is showing into something its engine control can draw: a sprite for the
 * image widget, a texture for the raw image widget. Both refreshes run the base version first,
 * then read the current skin record and cast what it holds to find a picture. The loaded mark is
 * cleared on awake while the preload note holds, and set again once a refresh has a picture.
 * Reading or writing the sprite or texture tolerates a missing control, whereas the image and raw
 * image settings throw without one.
 */
#include "ui/widgets/graphic/m_image.h"

#include "engine/controls/graphics/sprite.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/texture.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::MUI {

namespace {

/// What the shown skin record holds, of any class.
Ref<Object> ShownObject(const Ref<UIRes::ResData>& shown) { return shown ? shown->obj() : nullptr; }

// The strong reference ends with this call, so the result is valid only while something else keeps
// the control alive. Use it at once and do not store it.
template <class Control>
Control& Required(const Weak<Control>& control, const Engine::Node& node, const char* what) {
  const Ref<Control> found = control.Lock();
  if (!found) throw NullReference("{} has no {}", node.name(), what);
  return *found;
}

}  // namespace

// ----- MImage

Engine::Image& MImage::Image() const { return Required(m_uImage, node(), "image"); }

Ref<Engine::Sprite> MImage::sprite() const {
  const Ref<Engine::Image> image = uImage();
  return image ? image->sprite() : nullptr;
}

void MImage::set_sprite(const Ref<Engine::Sprite>& value) {
  if (const Ref<Engine::Image> image = uImage()) image->set_sprite(value);
}

void MImage::set_imageTypeNum(int value) {
  // A cast accepts any int, so the range is checked first. Filled is 3: 3 passes, while 4 and -1
  // throw before the control is touched.
  if (value < 0 || value > static_cast<int>(Engine::ImageType::Filled)) {
    throw InvalidArgument("imageTypeNum {} is no image type", value);
  }
  set_imageType(static_cast<Engine::ImageType>(value));
}

void MImage::set_fillMethodNum(int value) {
  if (value < 0 || value > static_cast<int>(Engine::FillMethod::Radial360)) {
    throw InvalidArgument("fillMethodNum {} is no fill method", value);
  }
  set_fillMethod(static_cast<Engine::FillMethod>(value));
}

bool MImage::needRegisterQuickFind() { return MUIGraphicBase::needRegisterQuickFind() || raycastTarget(); }

void MImage::OnAwake() {
  // Cleared before the base call: if that call shows a skin, the refresh sets the mark again, and
  // clearing it afterwards would lose that.
  if (preloadPanelNote()) set_loadedSkin(false);
  MUIGraphicBase::OnAwake();
  if (!m_uImage) m_uImage = node().GetComponent<Engine::Image>();
}

void MImage::RefreshShowSkinResData() {
  MUIGraphicBase::RefreshShowSkinResData();
  // Asks for the target and not for uImage, so that a subclass can send the sprite to another
  // image.
  const Ref<Engine::Image> target = uTargetImage();
  if (!target) return;
  // Fetched untyped: a skin may be a sprite or a whole texture.
  const Ref<Object> shown = ShownObject(curSkinResData());
  Ref<Engine::Sprite> picture = Cast<Engine::Sprite>(shown);
  if (!picture) {
    if (const Ref<Engine::Texture> texture = Cast<Engine::Texture>(shown)) {
      // One sprite serves repeated refreshes with the same texture. A 256 by 128 texture gives the
      // rectangle 0, 0, 256, 128 with its pivot in the middle.
      if (!m_textureSprite || m_textureSprite->texture() != texture) {
        const Rect whole(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        m_textureSprite = New<Engine::Sprite>(*texture, whole, Vector2(0.5f, 0.5f));
      }
      picture = m_textureSprite;
    }
  }
  if (!picture) return;
  target->set_sprite(picture);
  set_loadedSkin(true);
}

void MImage::ShowHeadImage(const Ref<Engine::Sprite>& picture) {
  // The skin changes before the sprite is set, so the picture overwrites whatever that change does
  // to the image, and not the other way round.
  set_imgUrl(std::string());
  if (const Ref<Engine::Image> image = uImage()) image->set_sprite(picture);
  SetGraphicCircle();
  // The picture covers its whole texture, whatever part a rounded skin showed before.
  const Vector4 whole(0.f, 0.f, 1.f, 1.f);
  set_uvMinMax(whole);
  const Ref<Engine::Graphic> shown = graphic();
  // RefreshMatPro copies the stored range only when it runs with a rounding rate other than zero,
  // so the material in use gets the range directly.
  if (const Ref<Engine::Material> mat = shown ? shown->material() : nullptr) {
    mat->SetVector(Engine::Shader::PropertyToID("_uvMinMax"), whole);
  }
}

void MImage::DropReferences() {
  m_textureSprite = nullptr;
  MUIGraphicBase::DropReferences();
}

// ----- MRawImage

Engine::RawImage& MRawImage::RawImage() const { return Required(m_uRawImage, node(), "raw image"); }

// Reads skinResData, while the refresh reads curSkinResData, so the result need not be the picture
// on screen.
Ref<Engine::Sprite> MRawImage::GetSprite() {
  const Ref<UIRes::SpriteData> held = Cast<UIRes::SpriteData>(skinResData());
  return held ? held->sprite() : nullptr;
}

Ref<Engine::Texture> MRawImage::texture() const {
  const Ref<Engine::RawImage> image = uRawImage();
  return image ? image->texture() : nullptr;
}

void MRawImage::set_texture(const Ref<Engine::Texture>& value) {
  if (const Ref<Engine::RawImage> image = uRawImage()) image->set_texture(value);
}

void MRawImage::SetUvRectPart(float Rect::*part, float value) {
  // uvRect returns a copy, so the changed rectangle has to be written back. From 0, 0, 1, 1,
  // setting x to 0.5 writes 0.5, 0, 1, 1.
  Rect rect = uvRect();
  rect.*part = value;
  set_uvRect(rect);
}

void MRawImage::set_uvRectX(float value) { SetUvRectPart(&Rect::x, value); }
void MRawImage::set_uvRectY(float value) { SetUvRectPart(&Rect::y, value); }
void MRawImage::set_uvRectW(float value) { SetUvRectPart(&Rect::width, value); }
void MRawImage::set_uvRectH(float value) { SetUvRectPart(&Rect::height, value); }

void MRawImage::OnAwake() {
  if (preloadPanelNote()) set_loadedSkin(false);
  MUIGraphicBase::OnAwake();
  if (!m_uRawImage) m_uRawImage = node().GetComponent<Engine::RawImage>();
}

void MRawImage::RefreshShowSkinResData() {
  MUIGraphicBase::RefreshShowSkinResData();
  const Ref<Object> shown = ShownObject(curSkinResData());
  Ref<Engine::Texture> picture;
  if (shown) {
    if (const Ref<Engine::Sprite> sprite = Cast<Engine::Sprite>(shown)) {
      picture = sprite->texture();
    } else {
      picture = Cast<Engine::Texture>(shown);
    }
    // Reached with a shown object that gave no texture, either as a sprite or by itself; with
    // nothing shown the picture stays null.
    if (!picture) picture = GetMainTexture();
  }
  set_texture(picture);
  if (picture) set_loadedSkin(true);
}

}  // namespace UI::MUI

#pragma once

#include <optional>
#include <string>

#include "engine/controls/graphics/image.h"
#include "ui/framework/core/head_image_target.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace UI::MUI {

/// Shows its skin as a sprite through an engine image, with the image's draw type and fill settings. A skin that is a
/// whole texture shows as one sprite of the texture's size, centred. A refresh that finds no picture keeps the sprite
/// shown before. The settings need the image control; the sprite reads none without it.
class MImage : public MUIGraphicBase, public IHeadImageTarget {
 public:
  MImage() : MUIGraphicBase(UiTypeEnmu::image) {}

  PROPERTY virtual Ref<Engine::Image> uImage() const { return m_uImage.Lock(); }
  virtual void set_uImage(const Ref<Engine::Image>& value) { m_uImage = value; }
  /// The image that receives the skin's sprite: the widget's own here.
  PROPERTY virtual Ref<Engine::Image> uTargetImage() const { return uImage(); }
  virtual void set_uTargetImage(const Ref<Engine::Image>& value) { set_uImage(value); }
  /// The skin's url: writing loads it as `uiSkin` does.
  PROPERTY virtual std::optional<std::string> imgUrl() const { return uiSkin(); }
  virtual void set_imgUrl(const std::optional<std::string>& value) { set_uiSkin(value); }
  PROPERTY virtual Ref<Engine::Sprite> sprite() const;
  virtual void set_sprite(const Ref<Engine::Sprite>& value);

  PROPERTY virtual Engine::ImageType imageType() const { return Image().type(); }
  virtual void set_imageType(Engine::ImageType value) { Image().set_type(value); }
  /// 0 simple, 1 sliced, 2 tiled, 3 filled.
  PROPERTY virtual int imageTypeNum() const { return static_cast<int>(imageType()); }
  virtual void set_imageTypeNum(int value);
  PROPERTY virtual bool preserveAspect() const { return Image().preserveAspect(); }
  virtual void set_preserveAspect(bool value) { Image().set_preserveAspect(value); }
  PROPERTY virtual std::optional<std::string> preserveAspectStr() const { return ConvertBoolToStr(preserveAspect()); }
  virtual void set_preserveAspectStr(const std::optional<std::string>& value) {
    set_preserveAspect(ConvertStrToBool(value));
  }
  PROPERTY virtual bool fillCenter() const { return Image().fillCenter(); }
  virtual void set_fillCenter(bool value) { Image().set_fillCenter(value); }
  PROPERTY virtual std::optional<std::string> fillCenterStr() const { return ConvertBoolToStr(fillCenter()); }
  virtual void set_fillCenterStr(const std::optional<std::string>& value) { set_fillCenter(ConvertStrToBool(value)); }
  PROPERTY virtual Engine::FillMethod fillMethod() const { return Image().fillMethod(); }
  virtual void set_fillMethod(Engine::FillMethod value) { Image().set_fillMethod(value); }
  /// 0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360.
  PROPERTY virtual int fillMethodNum() const { return static_cast<int>(fillMethod()); }
  virtual void set_fillMethodNum(int value);
  PROPERTY virtual int fillOrigin() const { return Image().fillOrigin(); }
  virtual void set_fillOrigin(int value) { Image().set_fillOrigin(value); }
  PROPERTY virtual float fillAmount() const { return Image().fillAmount(); }
  virtual void set_fillAmount(float value) { Image().set_fillAmount(value); }
  PROPERTY virtual bool fillClockwise() const { return Image().fillClockwise(); }
  virtual void set_fillClockwise(bool value) { Image().set_fillClockwise(value); }
  PROPERTY virtual std::optional<std::string> fillClockwiseStr() const { return ConvertBoolToStr(fillClockwise()); }
  virtual void set_fillClockwiseStr(const std::optional<std::string>& value) {
    set_fillClockwise(ConvertStrToBool(value));
  }

  /// Drops the skin, so that no load replaces the picture, and shows it rounded over its whole texture.
  void ShowHeadImage(const Ref<Engine::Sprite>& picture) override;

  /// Also when it takes hits, so that screens can find their buttons' images quickly.
  bool needRegisterQuickFind() override;

 protected:
  using MUIGraphicBase::MUIGraphicBase;

  /// A widget that still has to report to its canvas container waits for its first picture.
  void OnAwake() override;
  void RefreshShowSkinResData() override;
  void DropReferences() override;

 private:
  Engine::Image& Image() const;

  STORED Weak<Engine::Image> m_uImage;
  /// The sprite made for a skin that is a whole texture, kept while that texture is shown.
  Ref<Engine::Sprite> m_textureSprite;
};

/// An image that serves as the mask of what lies below it.
class MMaskCon : public MImage {
 public:
  MMaskCon() : MImage(UiTypeEnmu::maskcon) {}
};

/// Shows its skin as a whole texture through an engine raw image: a sprite's skin shows its whole atlas. A refresh
/// that finds nothing clears the texture.
class MRawImage : public MUIGraphicBase {
 public:
  MRawImage() : MUIGraphicBase(UiTypeEnmu::rawimage) {}

  PROPERTY virtual Ref<Engine::RawImage> uRawImage() const { return m_uRawImage.Lock(); }
  virtual void set_uRawImage(const Ref<Engine::RawImage>& value) { m_uRawImage = value; }
  /// The held skin's sprite, when it is a sprite.
  virtual Ref<Engine::Sprite> GetSprite();
  /// Reads the held skin's bundle; writes the skin's url.
  PROPERTY virtual std::optional<std::string> textureUrl() const { return uiBundleName(); }
  virtual void set_textureUrl(const std::optional<std::string>& value) { set_uiSkin(value); }
  PROPERTY virtual Ref<Engine::Texture> texture() const;
  virtual void set_texture(const Ref<Engine::Texture>& value);
  PROPERTY virtual Rect uvRect() const { return RawImage().uvRect(); }
  virtual void set_uvRect(const Rect& value) { RawImage().set_uvRect(value); }
  /// Each writes its part and the whole rectangle back.
  PROPERTY virtual float uvRectX() const { return uvRect().x; }
  virtual void set_uvRectX(float value);
  PROPERTY virtual float uvRectY() const { return uvRect().y; }
  virtual void set_uvRectY(float value);
  PROPERTY virtual float uvRectW() const { return uvRect().width; }
  virtual void set_uvRectW(float value);
  PROPERTY virtual float uvRectH() const { return uvRect().height; }
  virtual void set_uvRectH(float value);

 protected:
  using MUIGraphicBase::MUIGraphicBase;

  void OnAwake() override;
  void RefreshShowSkinResData() override;

 private:
  Engine::RawImage& RawImage() const;
  void SetUvRectPart(float Rect::*part, float value);

  STORED Weak<Engine::RawImage> m_uRawImage;
};

}  // namespace UI::MUI

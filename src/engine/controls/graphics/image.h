#pragma once

#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/sprite.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

/// With the meaning of `Image::fillOrigin`, from 0 up.
enum class FillMethod {
  Horizontal = 0,  ///< left, right
  Vertical = 1,    ///< bottom, top
  Radial90 = 2,    ///< bottom left, top left, top right, bottom right
  Radial180 = 3,   ///< bottom, left, top, right
  Radial360 = 4,   ///< bottom, right, top, left
};

/// Shows a sprite, or a plain colour without one. A plain colour can be filled too, as a progress bar.
class Image : public Graphic {
 public:
  PROPERTY const Ref<Sprite>& sprite() const { return m_sprite; }
  void set_sprite(const Ref<Sprite>& value) { ChangeSprite(m_sprite, value); }
  /// Shown in place of `sprite` while it is set. Reading gives whichever is shown.
  PROPERTY const Ref<Sprite>& overrideSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }
  void set_overrideSprite(const Ref<Sprite>& value) { ChangeSprite(m_overrideSprite, value); }

  PROPERTY ImageType type() const { return m_type; }
  void set_type(ImageType value) { ChangeMesh(m_type, value); }
  /// For simple and filled images.
  PROPERTY bool preserveAspect() const { return m_preserveAspect; }
  void set_preserveAspect(bool value) { ChangeMesh(m_preserveAspect, value); }
  /// For sliced and tiled images whose sprite has a border.
  PROPERTY bool fillCenter() const { return m_fillCenter; }
  void set_fillCenter(bool value) { ChangeMesh(m_fillCenter, value); }

  PROPERTY FillMethod fillMethod() const { return m_fillMethod; }
  void set_fillMethod(FillMethod value) { ChangeMesh(m_fillMethod, value); }
  PROPERTY int fillOrigin() const { return m_fillOrigin; }
  void set_fillOrigin(int value) { ChangeMesh(m_fillOrigin, value); }
  /// Clamped to 0..1.
  PROPERTY float fillAmount() const { return m_fillAmount; }
  void set_fillAmount(float value) { ChangeMesh(m_fillAmount, Math::Clamp01(value)); }
  PROPERTY bool fillClockwise() const { return m_fillClockwise; }
  void set_fillClockwise(bool value) { ChangeMesh(m_fillClockwise, value); }

  /// The sprite's pixels for each unit of the canvas.
  PROPERTY float pixelsPerUnit() const;

  Ref<Texture> mainTexture() const override;
  /// The sprite's size; for a sliced or tiled image, that of its border.
  float preferredWidth() const override { return PreferredSize().x; }
  float preferredHeight() const override { return PreferredSize().y; }
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexBuilder& mesh) override;

 private:
  void ChangeSprite(Ref<Sprite>& slot, const Ref<Sprite>& value);
  Vector2 PreferredSize() const;
  /// Where the sprite's pixels go when it is drawn in one piece.
  Rect PictureRect() const;

  STORED Ref<Sprite> m_sprite;
  Ref<Sprite> m_overrideSprite;
  STORED ImageType m_type = ImageType::Simple;
  STORED bool m_preserveAspect = false;
  STORED bool m_fillCenter = true;
  STORED FillMethod m_fillMethod = FillMethod::Radial360;
  STORED int m_fillOrigin = 0;
  STORED float m_fillAmount = 1.f;
  STORED bool m_fillClockwise = true;
};

/// Shows a texture of any kind, or a plain colour without one.
class RawImage : public Graphic {
 public:
  PROPERTY const Ref<Texture>& texture() const { return m_texture; }
  void set_texture(const Ref<Texture>& value);
  PROPERTY const Rect& uvRect() const { return m_uvRect; }
  void set_uvRect(const Rect& value) { ChangeMesh(m_uvRect, value); }

  Ref<Texture> mainTexture() const override { return m_texture; }
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexBuilder& mesh) override;

 private:
  STORED Ref<Texture> m_texture;
  STORED Rect m_uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace Engine

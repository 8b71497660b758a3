#pragma once

#include "ui/widgets/container/m_con.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/number/m_sprites_drawer.h"

namespace UI::MUI {

/// The template container of a floating number: the drawer of its text, an image for the template's own use, and
/// the part that the key frames animate. The links are set in the template and follow it into clones.
class MFloatCon : public MCon {
 public:
  MFloatCon() : MCon(UiTypeEnmu::floatcon) {}

  PROPERTY virtual Ref<MSpritesDrawer> drawer() const { return m_drawer.Lock(); }
  virtual void set_drawer(const Ref<MSpritesDrawer>& value) { m_drawer = value; }
  PROPERTY virtual Ref<MImage> sprite() const { return m_sprite.Lock(); }
  virtual void set_sprite(const Ref<MImage>& value) { m_sprite = value; }
  PROPERTY virtual Ref<MUIBase> floatUi() const { return m_floatUi.Lock(); }
  virtual void set_floatUi(const Ref<MUIBase>& value) { m_floatUi = value; }

 private:
  STORED Weak<MSpritesDrawer> m_drawer;
  STORED Weak<MImage> m_sprite;
  STORED Weak<MUIBase> m_floatUi;
};

}  // namespace UI::MUI

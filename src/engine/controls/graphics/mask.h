#pragma once

#include "engine/controls/layout/rect_transform.h"

namespace Engine {

/// Shows what is below its node only where the graphic beside it is not fully transparent. Masks nest. Pointers hit
/// what is below only inside its rectangle. Graphics wholly outside the graphic's mesh cost no drawing.
class Mask : public Control {
 public:
  STORED bool showMaskGraphic = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The same for its rectangle, which should be upright on screen. It needs no graphic and no draw of its own, and
/// graphics wholly outside it cost nothing.
class RectMask : public Control {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine

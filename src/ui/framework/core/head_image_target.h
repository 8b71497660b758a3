#pragma once

#include "base/ref.h"
#include "base/type.h"

namespace Engine {
class Sprite;
}

/// What a profile picture is shown on: the image widget implements it.
class NATIVE IHeadImageTarget {
 public:
  /// Clears the widget's skin so that none replaces the picture, shows the picture in a circle over its whole
  /// texture.
  virtual void ShowHeadImage(const Ref<Engine::Sprite>& picture) = 0;

 protected:
  ~IHeadImageTarget() = default;
};

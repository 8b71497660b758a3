#pragma once

#include "engine/controls/graphics/image.h"

namespace UI::UControl {

/// The engine's raw image as it is: the common base of the UI's quad drawer and frame-animation control.
class URawImage : public Engine::RawImage {};

}  // namespace UI::UControl

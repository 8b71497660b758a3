#pragma once

namespace Engine {

/// Which way the value of a slider or scrollbar grows across its travel area.
enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

}  // namespace Engine

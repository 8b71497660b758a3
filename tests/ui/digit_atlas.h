#pragma once

#include <string>
#include <vector>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "ui/framework/core/iu.h"

namespace UiTest {

/// Makes the loaded bundle "ui/num" whose atlas holds figures "d0" to "d9" on `sheet` (128 x 64), each 10 x 20 in a
/// colour of its own, except "d2" of 20 x 40 and "d3" of 30 x 20. Needs a `ManualResMgr` in `IU::resMgr`.
inline Ref<ManualBundle> MakeDigitAtlas(Engine::Texture2D& sheet) {
  const auto bundle = Cast<ManualBundle>(IU::resMgr->GetBundleByUrl("ui/num", ""));
  bundle->state = UI::UIRes::BundleState::LoadedSuccess;
  const Color colors[] = {Color::red,  Color::green,   Color::blue,   Color::white,
                          Color::cyan, Color::magenta, Color::yellow, Color(0.5f, 0.5f, 0.5f),
                          Color::red,  Color::green};
  std::vector<Color> pixels(128 * 64, Color::clear);
  const auto atlas = New<Engine::SpriteAtlas>();
  for (int figure = 0; figure < 10; ++figure) {
    const Rect at = figure == 2   ? Rect(0, 20, 20, 40)
                    : figure == 3 ? Rect(24, 20, 30, 20)
                                  : Rect(static_cast<float>(figure * 12), 0, 10, 20);
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.yMax()); ++y)
      for (int x = static_cast<int>(at.x); x < static_cast<int>(at.xMax()); ++x)
        pixels[static_cast<size_t>(y * 128 + x)] = colors[figure];
    const auto sprite = New<Engine::Sprite>(sheet, at, Vector2(0.5f, 0.5f));
    sprite->set_name("d" + std::to_string(figure));
    atlas->Add(*sprite);
  }
  sheet.set_filterMode(Engine::FilterMode::Point);
  sheet.SetPixels(pixels);
  sheet.Apply();
  bundle->atlas = atlas;
  return bundle;
}

}  // namespace UiTest

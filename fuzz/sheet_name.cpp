// A sprite sheet's name, as a skin names it: one that reads ends in ".png" and gives a grid of at most the frames that
// a sheet may have, each lasting the same time over its own part of the sheet; any other gives nothing. The reading
// takes time linear in the name however many dots it has.

#include "support/fuzz.h"
#include "ui/framework/graphic/f_ani_data.h"

using UI::UControl::FAnimation::FAniData;

void Fuzz::Test(Fuzz::Input input) {
  const std::string skin(reinterpret_cast<const char*>(input.data()), input.size());
  const Ref<FAniData> sheet = FAniData::TryParseFAniDataByPngUiSkin(skin, {0.f, 0.f, 1.f, 1.f});
  if (!sheet) return;
  Fuzz::Require(skin.ends_with(".png") && skin.size() > 10, "a name that is too short or not a PNG reads as a sheet");
  const int frames = sheet->frameNum();
  Fuzz::Require(frames > 0 && frames <= FAniData::MostSheetFrames &&
                    static_cast<float>(frames) == sheet->width() * sheet->height(),
                "a sheet's frames are not its columns times its rows, or too many");
  for (int i = 0; i < frames; ++i) {
    const Ref<UI::UControl::FAnimation::FAniFrameData> frame = sheet->GetFrameData(i);
    Fuzz::Require(frame && frame->frameIndex() == i && frame->duration() == sheet->GetFrameData(0)->duration(),
                  "a sheet's frames are out of order or last different times");
    for (const auto& point : frame->points()) {
      // A part of a sheet is a sum of fractions, which may round past its edge by a little.
      const Engine::Vector2 uv = point->uv();
      const auto inside = [](float at) { return at >= -1e-5f && at <= 1.f + 1e-5f; };
      Fuzz::Require(inside(uv.x) && inside(uv.y), "a frame lies outside its sheet");
    }
  }
}

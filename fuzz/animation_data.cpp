// An animation asset as a bundle stores it, JSON: it reads or is refused with a format error; one that reads has frames
// in order that each last some time and have whole quads or a part of the texture, and its copy has the same frames.

#include "support/fuzz.h"
#include "ui/framework/graphic/f_ani_data.h"

using UI::UControl::FAnimation::FAniData;
using UI::UControl::FAnimation::FAniFrameData;

namespace {

bool SameFrame(const FAniFrameData& a, const FAniFrameData& b) {
  if (a.frameIndex() != b.frameIndex() || a.duration() != b.duration() || a.pointNum() != b.pointNum() ||
      a.useUvRect() != b.useUvRect() || a.imageName() != b.imageName()) {
    return false;
  }
  for (int i = 0; i < a.pointNum(); ++i) {
    if (a.GetPointData(i)->uv() != b.GetPointData(i)->uv() || a.GetPointData(i)->pos() != b.GetPointData(i)->pos())
      return false;
  }
  return true;
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  Ref<FAniData> animation;
  if (Fuzz::Refused([&] { animation = FAniData::FromJson(text); })) return;
  Fuzz::Require(animation && animation->frameNum() > 0, "an animation reads without frames");
  const Ref<FAniData> copy = animation->Clone();
  Fuzz::Require(copy->frameNum() == animation->frameNum(), "a copy has another count of frames");
  for (int i = 0; i < animation->frameNum(); ++i) {
    const Ref<FAniFrameData> frame = animation->GetFrameData(i);
    Fuzz::Require(frame->frameIndex() == i && frame->duration() > 0.f, "a frame is out of order or lasts no time");
    Fuzz::Require(frame->useUvRect() || (frame->pointNum() > 0 && frame->pointNum() % 4 == 0),
                  "a frame has neither whole quads nor a part of the texture");
    Fuzz::Require(frame->pointUVs().size() == static_cast<size_t>(frame->pointNum()),
                  "a frame gathers another count of points than it has");
    Fuzz::Require(SameFrame(*frame, *copy->GetFrameData(i)), "a copy's frame differs from its original");
  }
}

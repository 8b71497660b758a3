#include <benchmark/benchmark.h>

#include "engine/controls/canvas/canvas.h"
#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/internal/rich_markup.h"
#include "ui/framework/graphic/u_rich_text.h"

namespace {

using UI::UControl::TextImageCfgData;

/// A drawer group that keeps its quads in memory it already has.
struct BenchOwner : Engine::Component, IRichTextOwner {
  BenchOwner() { quads.reserve(16); }
  void AddDrawerData(const std::string&, const Ref<UI::UIRes::SpriteData>&,
                     const std::array<Vector2, 4>& corners) override {
    quads.push_back(corners);
  }
  void ClearAllDrawerData() override { quads.clear(); }
  Vector3 GetSpriteDrawerDis() override { return {}; }
  void OnURichTextLink(const Ref<Engine::PointerEventData>&, const std::string&, const std::string&) override {}

  std::vector<std::array<Vector2, 4>> quads;
};

/// Steps nothing: what a frame of an emoji costs beyond the player itself.
struct StillAnimation : TextImageAnimation {
  void DoUpdate() override { ++steps; }
  Ref<UI::UIRes::SpriteData> GetCurSpriteData() override { return nullptr; }
  int steps = 0;
};

void RegisterEmoji() {
  TextImageCfgData::ClearAllTextImageCfgDatas();
  for (const char* name : {"smile", "wink", "cry"}) {
    const auto image = New<TextImageCfgData>();
    image->id = name;
    image->textureUrl = "ui/emoji/";
    image->imgName = std::string(name) + ".png";
    image->aniName = name;
    image->size = 24;
    image->width = 1;
    TextImageCfgData::AddTextImageCfgData(image);
  }
  SpriteTagInfo::aniMaker = [](const Ref<TextImageCfgData>&) -> Ref<TextImageAnimation> {
    return New<StillAnimation>();
  };
}

std::string ChatLine(int index) {
  return "[世界] 旅人" + std::to_string(index) +
         "：<a id=item1 text='[北境之剑]' /> 谁要？<m id=smile /> 换 <a id=item2 color=#FF8800 text='[龙鳞]' /> "
         "<m id=wink /> 在长安城门口等你<m id=cry />";
}

struct Chat {
  explicit Chat(TestCanvas& screen) {
    RegisterEmoji();
    for (int i = 0; i < 100; ++i) {
      const Ref<UI::UControl::URichText> text = screen.Add<UI::UControl::URichText>({0, i * 30.f, 600, 30});
      text->set_fontSize(16);
      text->set_mRichText(text->node().AddComponent<BenchOwner>());
      lines.push_back(text);
    }
  }
  std::vector<Ref<UI::UControl::URichText>> lines;
};

/// A full chat window of new lines: rewrite, lay out and build all 100.
void SetAHundredChatLines(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::None, 640, 3000);
  Chat chat(screen);
  std::vector<std::string> texts[2];
  for (int i = 0; i < 100; ++i) texts[0].push_back(ChatLine(i)), texts[1].push_back(ChatLine(i + 100));
  int round = 0;
  const auto setAll = [&] {
    for (size_t i = 0; i < chat.lines.size(); ++i) chat.lines[i]->set_text(texts[round % 2][i]);
    ++round;
    screen.RunFrames();
  };
  setAll(), setAll();
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) setAll();
  }
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(SetAHundredChatLines)->Unit(benchmark::kMillisecond);

/// The same lines without their tags, in the engine's own text control: what the mark-up adds to a chat window.
void SetAHundredPlainLines(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::None, 640, 3000);
  std::vector<Ref<Engine::Label>> lines;
  std::vector<std::string> texts[2];
  for (int i = 0; i < 100; ++i) {
    lines.push_back(screen.Add<Engine::Label>({0, i * 30.f, 600, 30}));
    lines.back()->set_fontSize(16);
    texts[0].push_back("[世界] 旅人" + std::to_string(i) + "：[北境之剑] 谁要？ 换 [龙鳞]  在长安城门口等你");
    texts[1].push_back("[世界] 旅人" + std::to_string(i + 100) + "：[北境之剑] 谁要？ 换 [龙鳞]  在长安城门口等你");
  }
  int round = 0;
  const auto setAll = [&] {
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->set_text(texts[round % 2][i]);
    ++round;
    screen.RunFrames();
  };
  setAll(), setAll();
  const AllocationCounter allocations(state);
  for (auto _ : state) setAll();
}
BENCHMARK(SetAHundredPlainLines)->Unit(benchmark::kMillisecond);

/// The refresh timer's tick on every line: each places its animated emoji again.
void TickAHundredChatLines(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::None, 640, 3000);
  Chat chat(screen);
  for (int i = 0; i < 100; ++i) chat.lines[i]->set_text(ChatLine(i));
  screen.RunFrames(2);
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      for (const Ref<UI::UControl::URichText>& line : chat.lines) line->DoUpdate(nullptr, Any());
    }
  }
  state.counters["rebuilds"] = static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds);
  state.counters["images"] = static_cast<double>(chat.lines[0]->imageCount());
}
BENCHMARK(TickAHundredChatLines)->Unit(benchmark::kMicrosecond);

/// A line of the argument's KB that a player typed to make the tag search go back and forth: brackets opened in
/// brackets, never closed. With closing tags the whole line is measured once more, to see whether one closed a tag
/// opened before a link. Twice the line should take twice the time.
void RewriteAHostileLine(benchmark::State& state, std::string_view piece) {
  TestCanvas screen(Engine::Options::Display::None, 640, 400);
  RegisterEmoji();
  std::string hostile;
  while (hostile.size() < static_cast<size_t>(state.range(0)) * 1024) hostile += piece;
  hostile += "/>";
  const Ref<UI::UControl::URichText> text = screen.Add<UI::UControl::URichText>({0, 0, 600, 30});
  const AllocationCounter allocations(state);
  int round = 0;
  for (auto _ : state) {
    hostile[0] = ++round % 2 ? '<' : ' ';
    text->set_text(hostile);
    benchmark::DoNotOptimize(text->GetOutputText().size());
  }
}
BENCHMARK_CAPTURE(RewriteAHostileLine, opened, "<a <m <tex id=<a id= text='<m <a text='x' ")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RewriteAHostileLine, closed, "<a <m </b><tex id=<a id= text='<m </i><a text='x' ")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

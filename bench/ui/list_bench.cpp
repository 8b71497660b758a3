#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/u_text.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/graphic/m_text.h"
#include "ui/widgets/scroll/m_list.h"

namespace {

using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UI::UiEvent::UiItemEvtData;

constexpr int kItems = 10000;
constexpr int kPerLine = 4;
/// Frames of one round: a fling that glides on, then a jump to the end and one back to the top.
constexpr int kRound = 48;

/// A 360 x 400 bag of 10,000 cells in lines of four, each an icon beside an outlined number, filled by a listener
/// as a script would fill it.
struct Bag {
  Bag() : screen(Engine::Options::Display::None, 400, 420) {
    IU::InstMgrs();
    screen.root->AddComponent<UI::MUI::MCanvas>();
    const Ref<Engine::Node> frame = Box("Bag", screen.root, {20, 10, 360, 400});
    scroll = frame->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    const Ref<Engine::Node> viewport = Box("Viewport", frame, {0, 0, 360, 400});
    viewport->AddComponent<Engine::Image>();
    viewport->AddComponent<Engine::Mask>();
    const Ref<Engine::Node> content = Box("Content", viewport, {0, 0, 0, 0});
    Engine::RectTransform::Of(*content).Place({0, 1}, Vector2::zero, {360, 0});
    Engine::RectTransform::Of(*content).set_pivot({0, 1});
    content->AddComponent<UI::MUI::MRect>();

    const Ref<Engine::Node> cell = Box("Cell", content, {0, 0, 88, 40});
    cell->AddComponent<Engine::Image>();
    cell->AddComponent<UI::MUI::MListItem>();
    Box("Icon", cell, {4, 4, 32, 32})->AddComponent<Engine::Image>();
    const Ref<Engine::Node> label = Box("Count", cell, {40, 4, 44, 32});
    label->AddComponent<UI::UControl::UText>()->set_fontSize(16);
    label->AddComponent<UI::UControl::MOutline>();
    label->AddComponent<UI::MUI::MText>();

    scroll->set_viewport(&Engine::RectTransform::Of(*viewport));
    scroll->set_content(&Engine::RectTransform::Of(*content));
    list = frame->AddComponent<UI::MUI::MList>();
    list->set_staticNum(kPerLine);
    list->set_spacingY(4);
    for (int i = 0; i < kItems; ++i) numbers.push_back(std::to_string(i));
    list->AddEventListener(UiEvtEnum::ItemIndexChange,
                           [this](const Ref<UiEvtDataBase>& evt, const Any&) { Fill(evt); });
    list->set_itemNum(kItems);
    // A full round first, so that pools and buffers have grown to what the rounds need.
    for (int frame = 0; frame < kRound; ++frame) Step(frame);
  }

  static Ref<Engine::Node> Box(const std::string& name, const Ref<Engine::Node>& parent, const Rect& place) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, *parent);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node).Place(Vector2::zero, place.position(), place.size());
    return node;
  }

  void Fill(const Ref<UiEvtDataBase>& evt) {
    const auto& item = static_cast<const UiItemEvtData&>(*evt);
    Engine::Node& cell = item.items[0]->node();
    const float shade = static_cast<float>(item.itemIndex % 7) / 7.f;
    cell.GetChild(0).GetComponent<Engine::Image>()->set_color(Color(shade, 1.f - shade, 0.5f));
    cell.GetChild(1).GetComponent<UI::MUI::MText>()->set_text(numbers[item.itemIndex]);
    ++rebinds;
    // A scroll pass rebinds only entries that now show another index.
    if (!forced && shown[item.items[0].get()] == item.itemIndex) ++needless;
    shown[item.items[0].get()] = item.itemIndex;
  }

  /// One frame of a round.
  void Step(int frame) {
    forced = frame == kRound - 2 || frame == kRound - 1;
    if (frame == 0) scroll->set_velocity({0, 9000});
    if (frame == kRound - 2) list->SetIndexVisible(kItems - 1);
    if (frame == kRound - 1) list->SetIndexVisible(0);
    screen.RunFrames();
  }

  TestCanvas screen;
  Ref<Engine::ScrollRect> scroll;
  Ref<UI::MUI::MList> list;
  std::vector<std::string> numbers;
  std::unordered_map<const void*, int> shown;
  int64_t rebinds = 0;
  int64_t needless = 0;
  bool forced = false;
};

/// Frames of flinging the bag and jumping to its end and back: each frame runs the list's pass and draws the cells.
void FlingAndJumpBagFrame(benchmark::State& state) {
  Bag bag;
  bag.rebinds = bag.needless = 0;
  int frame = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) bag.Step(frame++ % kRound);
  }
  state.counters["live"] = bag.list->visibleItemNum();
  state.counters["rebinds"] = benchmark::Counter(static_cast<double>(bag.rebinds), benchmark::Counter::kAvgIterations);
  state.counters["needless"] = static_cast<double>(bag.needless);
}
BENCHMARK(FlingAndJumpBagFrame)->Unit(benchmark::kMicrosecond);

/// Frames of moving the bag by a unit up and down: every pass puts the live cells back in order among their siblings,
/// which must neither rebind nor rebuild a mesh.
void NudgeBagFrame(benchmark::State& state) {
  Bag bag;
  bag.screen.RunFrames(3);
  Engine::RectTransform& content = *bag.scroll->content();
  const Vector2 start = content.anchoredPosition() + Vector2(0, 10);
  bag.rebinds = 0;
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  int frame = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      content.set_anchoredPosition(start + Vector2(0, static_cast<float>(frame++ % 2)));
      bag.screen.RunFrames();
    }
  }
  state.counters["rebinds"] = static_cast<double>(bag.rebinds);
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(NudgeBagFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <gtest/gtest.h>

#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/slots/m_slots_group.h"

namespace {

using UI::MUI::MSlot;
using UI::MUI::MSlotsGroup;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UI::UiEvent::UiItemEvtData;
using Layout = UI::MUI::MSlotsGroup::LayoutType;
using Points = std::vector<Vector2>;

/// Opens the share of slots among the sides, which the group only offers to its subclasses.
class SharingGroup : public MSlotsGroup {
 public:
  std::array<int, 4> Share() {
    std::array<int, 4> sides{};
    CalculateAutoSlotsPerSide(sides[0], sides[1], sides[2], sides[3]);
    return sides;
  }
};

struct SlotGroups : testing::Test, TestCanvas {
  SlotGroups() : TestCanvas(Engine::Options::Display::Offscreen, 240, 240) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
    parent = AddBox({0, 0, 240, 240}, nullptr, Color::black)->AddComponent<UI::MUI::MCon>();
    parent->AddEventListener(UiEvtEnum::ItemIndexChange, [this](const Ref<UiEvtDataBase>& evt, const Any&) {
      indices.push_back(Cast<UiItemEvtData>(evt)->itemIndex);
    });
  }
  ~SlotGroups() override { EXPECT_EQ(log.Errors(), ""); }

  /// A group centred in the canvas over a template slot of that size, which it finds when it wakes.
  template <class Group = MSlotsGroup>
  Ref<Group> Make(const Vector2& slotSize) {
    const Ref<Engine::Node> node = AddBox({120, 120, 0, 0}, &parent->node(), Color::black);
    if (slotSize.x > 0) AddBox({0, 0, slotSize.x, slotSize.y}, node, Color::green)->AddComponent<MSlot>();
    const Ref<Group> group = node->AddComponent<Group>();
    group->AddEventListener(UiEvtEnum::ItemNumChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++layouts; });
    return group;
  }
  static Points Positions(MSlotsGroup& group) {
    Points points;
    for (int i = 0; i < group.visibleSlotCount(); ++i) points.push_back(group.GetSlot(i)->anchoredPosition());
    return points;
  }
  static void ExpectNear(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].x, expected[i].x, 0.01f) << i;
      EXPECT_NEAR(actual[i].y, expected[i].y, 0.01f) << i;
    }
  }

  Ref<UI::MUI::MCon> parent;
  std::vector<int> indices;
  int layouts = 0;
};

TEST_F(SlotGroups, EachShapeGivesItsPositionsInOrder) {
  const Ref<MSlotsGroup> group = Make(Vector2(100, 100));
  ExpectNear(group->GetPositionPoolSnapshot(), {{-150, 100},
                                                {-50, 100},
                                                {50, 100},
                                                {150, 100},
                                                {150, 60},
                                                {150, 20},
                                                {150, -20},
                                                {150, -60},
                                                {150, -100},
                                                {50, -100},
                                                {-50, -100},
                                                {-150, -100},
                                                {-150, -60},
                                                {-150, -20},
                                                {-150, 20},
                                                {-150, 60}});
  group->set_rectSlotCountX(1);
  group->set_rectSlotCountY(1);
  ExpectNear(group->GetPositionPoolSnapshot(), {{0, 100}, {150, 0}, {0, -100}, {-150, 0}});

  group->set_rectLayoutMode(MSlotsGroup::RectLayoutMode::Spacing);
  EXPECT_EQ(group->GetMaxSlotCount(), 2 * 3 + 2 * 2);
  group->set_slotTemplate(nullptr);
  EXPECT_EQ(group->GetMaxSlotCount(), 2 * 9 + 2 * 7);
  group->set_rectSpacingX(0.f);
  group->set_rectSpacingY(1e-30f);
  EXPECT_EQ(group->GetMaxSlotCount(), 2 * 1 + 2 * MSlotsGroup::MaxSlots);

  group->set_rectLayoutMode(MSlotsGroup::RectLayoutMode::FixedCount);
  group->set_rectSlotCountX(0);
  group->set_rectSlotCountY(0);
  const Points corners = group->GetPositionPoolSnapshot();
  ExpectNear({corners[0], corners[3], corners[8], corners[11]}, {{-200, 150}, {200, 150}, {200, -150}, {-200, -150}});

  group->set_layoutType(Layout::CirclePerimeter);
  const float d = 141.4214f;
  ExpectNear(group->GetPositionPoolSnapshot(),
             {{200, 0}, {d, d}, {0, 200}, {-d, d}, {-200, 0}, {-d, -d}, {0, -200}, {d, -d}});
  group->set_slotCount(1 << 30);
  EXPECT_EQ(group->GetMaxSlotCount(), MSlotsGroup::MaxSlots);
}

TEST_F(SlotGroups, TheCountFollowsThePoolAndOnlyMovedSlotsReportANewIndex) {
  const Ref<MSlotsGroup> group = Make(Vector2(20, 20));
  const Ref<MSlot> templateSlot = group->slotTemplate();
  ASSERT_TRUE(templateSlot);
  EXPECT_FALSE(templateSlot->visible());
  EXPECT_EQ(group->visibleSlotCount(), 0) << "nothing is made before the count is asked for";

  group->RefreshSlotCount();
  EXPECT_EQ(group->visibleSlotCount(), 8);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(group->GetSlot(7)->visible());
  EXPECT_EQ(group->GetSlot(7)->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(layouts, 1);

  // Fewer slots go from the end; more come after the others, which keep their index.
  const Ref<MSlot> first = group->GetSlot(0);
  const Ref<MSlot> last = group->GetSlot(7);
  indices.clear();
  group->set_slotCount(3);
  EXPECT_EQ(group->visibleSlotCount(), 3);
  EXPECT_TRUE(last->isReleased());
  EXPECT_EQ(group->GetSlot(0), first);
  group->set_slotCount(5);
  EXPECT_EQ(indices, (std::vector<int>{3, 4}));
  EXPECT_FALSE(group->GetSlot(5));
  EXPECT_FALSE(group->GetSlot(-1));
  group->set_slotCount(5);
  EXPECT_EQ(layouts, 3) << "the same count with as many slots lays out nothing";

  // More than the rectangle holds: a warning, as many as there are places, and the count asked for stays.
  group->set_slotCount(20);
  EXPECT_EQ(log.Count("[MSlotsGroup] slotCount(20) exceeds position pool length(16), layout type: RectPerimeter"), 1);
  EXPECT_EQ(group->visibleSlotCount(), 16);
  EXPECT_EQ(group->slotCount(), 20);
  group->set_slotCount(-4);
  EXPECT_EQ(group->slotCount(), 0);
  EXPECT_EQ(group->visibleSlotCount(), 0);
}

TEST_F(SlotGroups, HandPlacedPointsAreCapturedAndReplayedAndSlotsBeyondThemStay) {
  const Ref<MSlotsGroup> group = Make(Vector2(20, 20));
  group->set_layoutType(Layout::Custom);
  EXPECT_EQ(group->visibleSlotCount(), 8) << "no points set no limit";
  EXPECT_EQ(group->GetSlot(7)->slotIndex(), 7);
  EXPECT_EQ(group->positionPoolLength(), 0);

  group->GetSlot(0)->set_anchoredPosition({-30, 5});
  group->GetSlot(1)->set_anchoredPosition({40, -6});
  group->set_slotCount(2);
  group->CaptureChildPositions();
  EXPECT_EQ(group->customPositions(), (Points{{-30, 5}, {40, -6}}));
  group->set_customPositions({{1, 2}});
  group->RefreshSlotCount();
  EXPECT_EQ(group->visibleSlotCount(), 1);
  EXPECT_EQ(group->GetSlot(0)->anchoredPosition(), Vector2(1, 2));
}

TEST_F(SlotGroups, TheSlotsAreSharedAmongTheSidesByLengthWithHalvesToEven) {
  const Ref<SharingGroup> group = Make<SharingGroup>(Vector2(20, 20));
  EXPECT_EQ(group->Share(), (std::array<int, 4>{2, 2, 2, 2}));
  group->set_slotCount(7);
  EXPECT_EQ(group->Share(), (std::array<int, 4>{2, 2, 1, 2}));
  group->set_rectWidth(100), group->set_rectHeight(100), group->set_slotCount(10);
  EXPECT_EQ(group->Share(), (std::array<int, 4>{3, 2, 3, 2}));
  group->set_rectWidth(0), group->set_rectHeight(0);
  EXPECT_EQ(group->Share(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(SlotGroups, ARingResizesAndAReleasedGroupDisposesCleanly) {
  const Ref<MSlotsGroup> group = Make(Vector2(16, 16));
  group->set_radius(50);
  group->set_slotCount(6);
  group->set_layoutType(Layout::CirclePerimeter);
  RunFrames(2);
  Shoot("slot_ring_6");
  EXPECT_EQ(Pixel(120 + 50, 120), Color::green);
  EXPECT_EQ(Pixel(120 + 100, 120), Color::black);

  group->set_radius(100);
  group->set_slotCount(12);
  RunFrames(2);
  Shoot("slot_ring_12");
  EXPECT_EQ(Pixel(120 + 50, 120), Color::black);
  EXPECT_EQ(Pixel(120 + 100, 120), Color::green);
  EXPECT_EQ(Pixel(120, 120 + 100), Color::green);

  const Ref<Engine::Node> slot = &group->GetSlot(0)->node();
  group->Release();
  EXPECT_EQ(group->visibleSlotCount(), 0);
  EXPECT_EQ(group->positionPoolLength(), 0);
  group->Dispose();
  RunFrames(2);
  EXPECT_FALSE(slot);
}

TEST_F(SlotGroups, ACopyOfAGroupLaysOutSlotsOfItsOwnOnly) {
  const Ref<MSlotsGroup> group = Make(Vector2(16, 16));
  group->set_slotCount(4);
  const Ref<MSlot> placed = AddBox({0, 0, 8, 8}, &group->node(), Color::green)->AddComponent<MSlot>();
  const Ref<MSlotsGroup> copy = Cast<MSlotsGroup>(group->CloneUI(parent));
  ASSERT_TRUE(copy);
  // Every slot below the copy that lives on: its template, the hand-placed one and what it lays out itself.
  const auto liveSlots = [&] {
    int count = 0;
    for (int i = 0; i < copy->node().childCount(); ++i) {
      const Ref<MSlot> slot = copy->node().GetChild(i).GetComponent<MSlot>();
      if (slot && !slot->isReleased()) ++count;
    }
    return count;
  };
  EXPECT_EQ(liveSlots(), 2) << "the copied slots go, the template and the hand-placed slot stay";
  copy->RefreshSlotCount();
  EXPECT_EQ(copy->visibleSlotCount(), 4);
  EXPECT_EQ(liveSlots(), 6);
  EXPECT_EQ(group->visibleSlotCount(), 4) << "the original keeps its own";
}

}  // namespace

/*
 * Checks the controller of floating numbers from a play to the reuse of its item. Play takes a
 * finished item of the kind, clones the kind's template or takes over the oldest visible item, and
 * fills its drawer with figures. Each late pass of the UI timers then places the items and applies
 * the key frames that are due, until the last one ends and the item waits to be used again. Kinds
 * are read from the list by InitDatas, so a test that changes the list calls it again. Where boxes
 * are measured, a canvas frame has to run between two steps.
 */
#include "ui/widgets/number/f_num_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digit_atlas.h"
#include "engine/render/camera/camera.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/ui_log.h"
#include "ui/widgets/number/m_float_con.h"
#include "ui/widgets/number/m_sprites_drawer.h"

namespace {

using UI::MUI::MFloatCon;
using UI::UICtrl::FloatNum::FNProCfgType;
using UI::UICtrl::FloatNum::FNumCfg;
using UI::UICtrl::FloatNum::FNumCtrl;
using UI::UICtrl::FloatNum::FNumFrameCfg;
using UI::UICtrl::FloatNum::FNumItem;
using UI::UICtrl::FloatNum::FNumProCfg;

Ref<FNumProCfg> Pro(FNProCfgType kind, float value) {
  const Ref<FNumProCfg> pro = New<FNumProCfg>();
  pro->set_cfgType(kind);
  pro->set_value(value);
  return pro;
}

Ref<FNumFrameCfg> Frame(float seconds, std::vector<Ref<FNumProCfg>> pros) {
  const Ref<FNumFrameCfg> frame = New<FNumFrameCfg>();
  frame->set_duration(seconds);
  frame->set_proCfgs(New<List<Ref<FNumProCfg>>>());
  for (const Ref<FNumProCfg>& pro : pros) frame->proCfgs()->Add(pro);
  return frame;
}

/// A layer filling the 200 x 200 canvas with a controller and a template: a container whose floating part holds a
/// centred drawer of the figures. Kind 1 has three frames of 0.1 s: alpha 1 and scale 2, y 10, alpha 0.5.
struct FloatingNumbers : testing::Test, TestCanvas {
  FloatingNumbers() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    // Set after InstMgrs, so that this manager is the one in use whatever that call put in place.
    IU::resMgr = New<UiTest::ManualResMgr>();
    UiTest::MakeDigitAtlas(*sheet);

    layer = New<Engine::Node>("Floats", *root);
    Engine::RectTransform::Of(*layer).Place(Vector2::zero, Vector2::zero, {200, 200});
    layer->AddComponent<UI::MUI::MCon>();
    // Anchored at the layer's pivot, its lower left corner, so that points in the layer and positions agree.
    const Ref<Engine::Node> box = New<Engine::Node>("Template", *layer);
    Engine::RectTransform::Of(*box).Place(Vector2::zero, Vector2::zero, Vector2::zero);
    model = box->AddComponent<MFloatCon>();
    const Ref<Engine::Node> part = New<Engine::Node>("Float", *box);
    Engine::RectTransform::Of(*part).Place({0.5f, 0.5f}, Vector2::zero, Vector2::zero);
    const Ref<UI::MUI::MCon> floating = part->AddComponent<UI::MUI::MCon>();
    const Ref<UI::MUI::MSpritesDrawer> drawer =
        Add<UI::UControl::UDrawer>({0, 0, 0, 0}, part)->node().AddComponent<UI::MUI::MSpritesDrawer>();
    // The pivot in the middle and the centred alignment together keep a number centred on its
    // point, however many figures it has.
    drawer->rectTransorm().set_pivot({0.5f, 0.5f});
    drawer->set_alignment(UI::MUI::MSpritesDrawer::Alignment::Center);
    drawer->set_uiSkin("ui/num/d0.png");
    // These links lead to parts inside the template; a clone must have its own, which the first
    // test checks.
    model->set_drawer(drawer);
    model->set_floatUi(floating);

    ctrl = layer->AddComponent<FNumCtrl>();
    ctrl->fnCfgs()->Add(
        Kind(1, {Frame(0.1f, {Pro(FNProCfgType::alpha, 1.f), Pro(FNProCfgType::scaleXYZ, 2.f)}),
                 Frame(0.1f, {Pro(FNProCfgType::anchorePosY, 10.f)}), Frame(0.1f, {Pro(FNProCfgType::alpha, 0.5f)})}));
    // Called last, when the template is linked and its kind is in the list.
    FNumCtrl::Init();
  }
  ~FloatingNumbers() override { IU::ReleaseCallbacks(); }

  Ref<FNumCfg> Kind(int id, std::vector<Ref<FNumFrameCfg>> frames) {
    const Ref<FNumCfg> cfg = New<FNumCfg>();
    cfg->set_id(id);
    cfg->set_muiTemp(model);
    // The prefix goes before each character of a text, so "15" draws the sprites d1 and d5.
    cfg->set_prefix("d");
    cfg->set_frames(New<List<Ref<FNumFrameCfg>>>());
    for (const Ref<FNumFrameCfg>& frame : frames) cfg->frames()->Add(frame);
    return cfg;
  }
  /// One late pass of the UI timers, which steps the numbers.
  static void Step() { IU::gUpdateMgr->LateUpdate(); }
  /// Frames and steps in real time until `done` holds.
  bool StepUntil(const std::function<bool()>& done) {
    return RunUntil(
        [&] {
          Step();
          return done();
        },
        10.f);
  }
  void ScreenPlay(const std::string& text, int maxCount = 10, const Vector3& at = {100, 100, 0}) {
    // The flags false and true take the point as a screen point; the damage test passes true and
    // false to follow a point in the world.
    ctrl->Play(at, 1, text, false, true, maxCount);
  }

  const Ref<Engine::Texture2D> sheet = New<Engine::Texture2D>(128, 64);
  Ref<Engine::Node> layer;
  Ref<MFloatCon> model;
  Ref<FNumCtrl> ctrl;
};

TEST_F(FloatingNumbers, KeyFramesApplyAsStepsAndTheLastEndsTheNumber) {
  EXPECT_EQ(FNumCtrl::instance(), ctrl);
  // Shown where it stands, the template itself would be drawn beside its clones.
  EXPECT_EQ(model->anchoredPosition(), FNumCtrl::posOnStop) << "the template waits off screen";
  ScreenPlay("15");
  const Ref<FNumItem> item = ctrl->VisibleOf(1).at(0);
  EXPECT_EQ(item->drawer()->contents(), (std::vector<std::string>{"d1", "d5"}));
  EXPECT_EQ(item->ui()->node().parent(), layer.get()) << "cloned beside its template";
  EXPECT_NE(item->drawer(), model->drawer()) << "the clone's links point into the clone";
  EXPECT_EQ(item->drawer()->node().parent()->parent(), &item->ui()->node());
  Step();
  EXPECT_EQ(item->curFrameIndex(), 0) << "the first step applies frame 0 at once";
  EXPECT_FLOAT_EQ(item->floatUi()->scaleXYZ(), 2.f);
  EXPECT_EQ(item->floatUi()->anchoredPosition(), Vector2(1, 1)) << "a reset part stands at (1, 1)";
  ASSERT_TRUE(StepUntil([&] { return item->curFrameIndex() == 1; }));
  EXPECT_FLOAT_EQ(item->floatUi()->anchoredPositionY(), 10.f);
  ASSERT_TRUE(StepUntil([&] { return item->isStopped(); }));
  // The end sets the floating part's alpha to 0, over the 0.5 of the last key frame, and leaves
  // the container in place.
  EXPECT_FLOAT_EQ(item->floatUi()->alpha(), 0.f) << "a finished number is hidden where it stood";
  EXPECT_EQ(item->ui()->anchoredPosition(), Vector2(100, 100));
  EXPECT_EQ(ctrl->visibleCount(), 0);

  ScreenPlay("7");
  EXPECT_EQ(ctrl->VisibleOf(1).at(0), item) << "a finished item is reused";
  // Reuse undoes what the former run left on the part: the alpha of 0 from its end and the scale
  // of 2 from frame 0.
  EXPECT_FLOAT_EQ(item->floatUi()->alpha(), 1.f);
  EXPECT_FLOAT_EQ(item->floatUi()->scaleXYZ(), 1.f);
}

TEST_F(FloatingNumbers, BeyondItsMaximumAKindTakesOverItsOldestNumber) {
  for (int i = 0; i < 3; ++i) ScreenPlay(std::to_string(i), 3);
  // A copy of the queue, which runs from the oldest to the newest, so that the order before the
  // fourth play can be compared.
  const std::vector<Ref<FNumItem>> first = ctrl->VisibleOf(1);
  ScreenPlay("3", 3);
  const std::vector<Ref<FNumItem>> now = ctrl->VisibleOf(1);
  ASSERT_EQ(now.size(), 3u);
  // The fourth play finds three visible and none finished, so it takes item 0 and moves it to the
  // back: 0, 1, 2 becomes 1, 2, 0.
  EXPECT_EQ(now[0], first[1]);
  EXPECT_EQ(now[2], first[0]) << "the oldest took the new text";
  EXPECT_EQ(ctrl->visibleCount(), 3);
  EXPECT_EQ(first[0]->drawer()->content(), "3");

  // One that ends early leaves the queue itself; the older ones stay first in line.
  now[1]->Stop();
  now[1]->Stop();
  EXPECT_EQ(ctrl->VisibleOf(1), (std::vector<Ref<FNumItem>>{now[0], now[2]}));
  // The first of these plays takes the stopped item, which makes three again, and the second takes
  // over the oldest. Had the two stops filed the item twice, both plays would have received the
  // same one.
  ScreenPlay("4", 3);
  ScreenPlay("5", 3);
  const std::vector<Ref<FNumItem>> after = ctrl->VisibleOf(1);
  EXPECT_EQ(after.size(), 3u);
  EXPECT_NE(after[1], after[2]) << "a second stop files the item once";

  const int visible = ctrl->visibleCount();
  ctrl->Play({0, 0, 0}, 2, "9", false, true, 3);
  ctrl->Play({0, 0, 0}, 1, "", false, true, 3);
  EXPECT_EQ(ctrl->visibleCount(), visible) << "an unknown kind or an empty text shows nothing";
  ctrl->StopAll();
  EXPECT_EQ(ctrl->visibleCount(), 0);
  for (const Ref<FNumItem>& item : after) EXPECT_FLOAT_EQ(item->floatUi()->alpha(), 0.f);
  // Finished items are looked at before the maximum is, so even a maximum of 0 shows a number
  // here.
  ctrl->Play({0, 0, 0}, 1, "1", false, true, 0);
  EXPECT_EQ(ctrl->visibleCount(), 1) << "a finished item is taken whatever the maximum";
  ctrl->StopAll();
}

/// Numbers of hits close in time do not lie on one another: each new one that would touch an older one of its kind is
/// lifted clear above it in the step that first places it, and keeps that lift; one that touches none
/// stays where it was played, and so does one of another kind.
TEST_F(FloatingNumbers, ANumberThatWouldTouchAnOlderOneIsLiftedClearAboveIt) {
  ctrl->fnCfgs()->Clear();
  // A single frame of 60 s keeps each number alive while it is measured, and the scale of 1 leaves
  // its box at its natural size.
  ctrl->fnCfgs()->Add(Kind(1, {Frame(60.f, {Pro(FNProCfgType::scaleXYZ, 1.f)})}));
  ctrl->fnCfgs()->Add(Kind(2, {Frame(60.f, {Pro(FNProCfgType::scaleXYZ, 1.f)})}));
  ctrl->InitDatas();
  // A step places the number, the canvas frame draws its figures and the second step runs with the
  // box known.
  const auto drawn = [&] {
    Step();
    RunFrames(1);
    Step();
  };
  struct Case {
    int kind;
    Vector3 at;
    const char* text;
  };
  // Side by side, a little higher, far off to the left, and the same place as the first but of the other kind.
  const Case cases[] = {{1, {100, 100, 0}, "12"},
                        {1, {104, 104, 0}, "345"},
                        {1, {96, 100, 0}, "6"},
                        {1, {20, 100, 0}, "7"},
                        {2, {100, 100, 0}, "8"}};
  std::vector<Ref<FNumItem>> items;
  // The numbers are played and drawn one by one, so that each finds the older ones of its kind
  // already with a box.
  for (const Case& c : cases) {
    ctrl->Play(c.at, c.kind, c.text, false, true, 10);
    items.push_back(ctrl->VisibleOf(c.kind).back());
    drawn();
  }
  // The box is given as left, bottom, right, top, so y of the upper number is compared with w of
  // the lower one plus the gap.
  const auto box = [&](size_t i) { return items[i]->Covers(); };
  ASSERT_GT(box(0).z - box(0).x, 0.f) << "a drawn number covers a box";
  EXPECT_EQ(items[0]->lift(), 0.f);
  EXPECT_NEAR(box(1).y, box(0).w + FNumCtrl::gapBetweenNumbers, 0.01f) << "the second stands on the first";
  // The third was played at the height of the first, but the second already stands just above
  // that, so it has to clear both.
  EXPECT_NEAR(box(2).y, box(1).w + FNumCtrl::gapBetweenNumbers, 0.01f) << "the third on the second";
  EXPECT_EQ(items[3]->lift(), 0.f) << "clear of the others";
  EXPECT_EQ(items[4]->lift(), 0.f) << "another kind";
  RunFrames(1);
  Step();
  EXPECT_NEAR(box(2).y, box(1).w + FNumCtrl::gapBetweenNumbers, 0.01f) << "the lift stays";
  // The lift is added to the y the number was played at and leaves x alone.
  EXPECT_EQ(items[2]->ui()->anchoredPosition(), Vector2(96, 100 + items[2]->lift()));
  ctrl->StopAll();
}

/// What floats over the world stays off the controls drawn over it and clear of what must stay readable: a number
/// that lies over an active control is hidden until it no longer does, and a new one that would lie over a readable
/// node starts above it. Inactive nodes, and those let go or gone, count for nothing.
TEST_F(FloatingNumbers, ANumberHidesOverAControlAndStartsClearAboveWhatMustStayReadable) {
  ctrl->fnCfgs()->Clear();
  ctrl->fnCfgs()->Add(Kind(1, {Frame(60.f, {Pro(FNProCfgType::scaleXYZ, 1.f)})}));
  ctrl->InitDatas();
  const auto drawn = [&] {
    Step();
    RunFrames(1);
    Step();
  };
  // A node of the layer with its lower left corner at `low`.
  const auto node = [&](const char* name, const Vector2& low, const Vector2& size) {
    const Ref<Engine::Node> made = New<Engine::Node>(name, *layer);
    Engine::RectTransform::Of(*made).Place(Vector2::zero, low, size);
    return made;
  };
  // The button covers 90 to 110 both ways, around the point (100, 100) where the number is played;
  // the name covers x 80 to 120 and y 95 to 105.
  const Ref<Engine::Node> control = node("Button", {90, 90}, {20, 20});
  const Ref<Engine::Node> name = node("Name", {80, 95}, {40, 10});
  // KeepOutOf hides a number for as long as it lies over the node, while KeepClearOf, used further
  // down, lifts a new one above it. LetGo ends either.
  FNumCtrl::KeepOutOf(control);

  ScreenPlay("12");
  const Ref<FNumItem> over = ctrl->VisibleOf(1).back();
  drawn();
  EXPECT_EQ(over->lift(), 0.f) << "nothing kept clear yet";
  // The container's alpha is what hides the number. The key frames write the floating part's
  // alpha, so the two do not overwrite each other.
  EXPECT_EQ(over->ui()->alpha(), 0.f) << "over the control";
  control->SetActive(false);
  drawn();
  EXPECT_EQ(over->ui()->alpha(), 1.f) << "the control is off";
  control->SetActive(true);
  drawn();
  EXPECT_EQ(over->ui()->alpha(), 0.f) << "and on again";
  FNumCtrl::LetGo(control);
  drawn();
  EXPECT_EQ(over->ui()->alpha(), 1.f) << "let go of";
  ctrl->StopAll();

  FNumCtrl::KeepClearOf(name);
  ScreenPlay("3", 10, {100, 60, 0});
  const Ref<FNumItem> below = ctrl->VisibleOf(1).back();
  ScreenPlay("45", 10, {100, 100, 0});
  const Ref<FNumItem> across = ctrl->VisibleOf(1).back();
  drawn();
  EXPECT_EQ(below->lift(), 0.f) << "under the name, and clear of it";
  // The name's upper edge is at 95 + 10 = 105, and the number's lower edge comes to stand one gap
  // above it.
  EXPECT_NEAR(across->Covers().y, 105.f + FNumCtrl::gapBetweenNumbers, 0.01f) << "on top of the name";
  ctrl->StopAll();
  FNumCtrl::LetGo(name);
  // A number keeps the lift it was given, so only a new one can show that the name no longer
  // counts.
  ScreenPlay("45", 10, {100, 100, 0});
  drawn();
  EXPECT_EQ(ctrl->VisibleOf(1).back()->lift(), 0.f) << "the name let go of";
  ctrl->StopAll();
}

TEST_F(FloatingNumbers, WithNoItemToTakeAPlayShowsNothing) {
  // Nothing has been played yet, so there is no finished item, no oldest one to take over, and a
  // maximum of 0 or less allows no clone.
  ScreenPlay("1", 0);
  ScreenPlay("1", -2);
  EXPECT_EQ(ctrl->visibleCount(), 0);
}

TEST_F(FloatingNumbers, AScreenPointIsTakenAsItIsAndSpriteNamesAsTheyStand) {
  const Ref<FNumCfg> cfg = ctrl->GetFNCfg(1);
  // The offset of the kind is added to the played point: y becomes 50 + 20 = 70.
  cfg->set_offPos({0, 20});
  // The text is then a list of whole sprite names parted by "|", and the prefix is not put before
  // them: "d3" stays "d3".
  cfg->set_contentIsChar(false);
  const Ref<Engine::Camera> main = New<Engine::Node>("Main")->AddComponent<Engine::Camera>();
  main->node().set_tag("MainCamera");
  // The camera is there only to show that it has no say in a screen point; with an empty mask it
  // draws no layer.
  main->set_cullingMask(0);
  ctrl->Play({100, 50, 0}, 1, "d3|d1|d4", false, true, 5);
  const Ref<FNumItem> item = ctrl->VisibleOf(1).at(0);
  Step();
  EXPECT_EQ(item->ui()->anchoredPosition(), Vector2(100, 70)) << "whatever the camera";
  EXPECT_EQ(item->drawer()->contents(), (std::vector<std::string>{"d3", "d1", "d4"}));
}

TEST_F(FloatingNumbers, ScaleFallsOnAStraightLineBetweenTheTwoDistances) {
  struct Case {
    float distance, scale;
  };
  // The scale is 1 up to a distance of 20 and 0.3 from 100 on. At 60, halfway between, it is (1 +
  // 0.3) / 2 = 0.65.
  for (const Case& c : {Case{10, 1}, Case{20, 1}, Case{60, 0.65f}, Case{100, 0.3f}, Case{150, 0.3f}})
    EXPECT_NEAR(ctrl->CalScaleByDistance(c.distance), c.scale, 1e-5f) << c.distance;
}

TEST_F(FloatingNumbers, BadKindsAreLoggedAndLeftOutAndAPropertyOfNoKindSetsNothing) {
  ctrl->fnCfgs()->Add(Kind(1, {}));
  const Ref<FNumCfg> bare = Kind(5, {Frame(1.f, {Pro(FNProCfgType::maxnum, 3.f), Pro(FNProCfgType::scaleXYZ, 3.f)})});
  bare->set_muiTemp(nullptr);
  ctrl->fnCfgs()->Add(bare);
  ctrl->fnCfgs()->Add(nullptr);
  // A value outside the enumeration and maxnum stand before the scale, so the scale is set only if
  // the step goes on past both.
  const Ref<FNumCfg> odd = Kind(6, {Frame(1.f, {Pro(static_cast<FNProCfgType>(9), 3.f), Pro(FNProCfgType::maxnum, 3.f),
                                                Pro(FNProCfgType::scaleXYZ, 3.f)})});
  ctrl->fnCfgs()->Add(odd);
  std::vector<std::string> lines;
  const auto before = UI::UILog::UILog::LogFunc;
  UI::UILog::UILog::LogFunc = [&](const std::string& line) { lines.push_back(line); };
  ctrl->InitDatas();
  // The log function is static and the one set above refers to a local list, so the old one
  // returns before anything else is checked.
  UI::UILog::UILog::LogFunc = before;
  // There are two lines for three bad entries: the second kind 1 and the kind without a template
  // are reported, the null entry is passed over without a word.
  EXPECT_EQ(lines, (std::vector<std::string>{"FNumCtrl-InitDatas-mult-FNumCfg.id:1",
                                             "FNumCtrl-InitDatas-Error-FNumCfg(id=5).muiTemp-is-null-"}));
  EXPECT_FALSE(ctrl->GetFNCfg(5));
  ctrl->Play({0, 0, 0}, 6, "2", false, true, 1);
  Step();
  EXPECT_FLOAT_EQ(ctrl->VisibleOf(6).at(0)->floatUi()->scaleXYZ(), 3.f) << "the records of no kind are skipped";
}

TEST_F(FloatingNumbers, DamageFollowsAWorldPointShrinksWithDistanceAndHidesBehindTheCamera) {
  const Ref<Engine::Camera> main = New<Engine::Node>("Main")->AddComponent<Engine::Camera>();
  main->node().set_tag("MainCamera");
  main->set_cullingMask(0);
  main->set_clearFlags(Engine::CameraClearFlags::Nothing);
  main->set_depth(-10.f);
  main->set_fieldOfView(60.f);
  ctrl->fnCfgs()->Clear();
  ctrl->fnCfgs()->Add(Kind(1, {Frame(60.f, {Pro(FNProCfgType::scaleXYZ, 1.f)})}));
  ctrl->InitDatas();
  // The first number is about 10.8 from the camera, the second about 61.2.
  ctrl->Play({-4, 0, 10}, 1, "12", true, false, 5);
  ctrl->Play({12, 0, 60}, 1, "45", true, false, 5);
  const std::vector<Ref<FNumItem>> items = ctrl->VisibleOf(1);
  Step();
  RunFrames(2);
  Shoot("floating_numbers_near_and_far");
  const Vector2 near = items[0]->ui()->anchoredPosition();
  const Vector2 far = items[1]->ui()->anchoredPosition();
  // At the projections: 100 + 100 x / (z tan 30°) across the 200 pixels.
  EXPECT_NEAR(near.x, 30.7f, 0.5f);
  // For the near number that is 100 - 400 / 5.77 = 30.7, for the far one 100 + 1200 / 34.6 =
  // 134.6.
  EXPECT_NEAR(far.x, 134.6f, 0.5f);
  EXPECT_NEAR(near.y, 100.f, 0.5f) << "on the horizon";
  // A distance of 10.8 is below 20, so the number keeps its full size.
  EXPECT_FLOAT_EQ(items[0]->ui()->scaleXYZ(), 1.f);
  // The distance is the straight line to the point, not its depth of 60: 61.2 gives 1 - 0.7 x 41.2
  // / 80, about 0.64.
  EXPECT_NEAR(items[1]->ui()->scaleXYZ(), ctrl->CalScaleByDistance(std::sqrt(12.f * 12.f + 60.f * 60.f)), 1e-4f);

  // The point is projected anew in each step. With the depth down from 10 to 5 the number moves
  // further from the middle, here to the left, while its distance of 6.4 still gives full size.
  main->node().set_localPosition({0, 0, 5});
  Step();
  RunFrames(2);
  Shoot("floating_numbers_camera_moved");
  EXPECT_LT(items[0]->ui()->anchoredPosition().x, near.x) << "nearer, so further out";
  EXPECT_GT(items[0]->ui()->scaleXYZ(), 0.99f);

  // The point at depth 10 is now behind the camera, where a plain projection would mirror it back
  // onto the screen, so the number is parked off screen instead.
  main->node().set_localPosition({0, 0, 20});
  Step();
  EXPECT_EQ(items[0]->ui()->anchoredPosition(), FNumCtrl::posOnStop) << "behind the camera";
}

TEST_F(FloatingNumbers, ADestroyedControllerEndsItsLoopAndThereIsNoneThen) {
  ScreenPlay("1");
  // The test's own reference keeps the item alive, so that its links can be looked at after the
  // controller is gone.
  const Ref<FNumItem> item = ctrl->VisibleOf(1).at(0);
  const int loops = IU::gUpdateMgr->laterUpdateCtrl->count();
  layer->Destroy();
  RunFrames(1);
  // The controller has one late loop of its own, and destroying the layer in the middle of a
  // number has to end it.
  EXPECT_EQ(IU::gUpdateMgr->laterUpdateCtrl->count(), loops - 1);
  EXPECT_FALSE(item->ui()) << "items let go of their containers";
  EXPECT_FALSE(FNumCtrl::instance());
  // With no controller left, this call must simply come back.
  FNumCtrl::Init();
}

}  // namespace

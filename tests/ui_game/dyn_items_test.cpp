/*
 * Checks two families of small display items: some own a widget cloned from a template and move it
 * to an anchor, others add quads to a drawer shared by all. Item makes one ready for use, and Draw
 * runs one drawer frame and returns its quad count, after which Quad reads single quads. Widget
 * items are hidden by moving them far away, while drawn items just add no quads. The fixture
 * supplies templates, sprites and an animation without loading files, and its destructor fails a
 * test that leaves errors in the log.
 */
#include <gtest/gtest.h>

#include "../ui/skin_widgets.h"
#include "core/log/log_system.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/framework/graphic/u_text.h"
#include "ui/game/head_info/dyn_dw_items.h"
#include "ui/game/head_info/dyn_ui_items.h"
#include "ui/game/head_info/head_item_base.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"

namespace {

using namespace UI::DynDraw;
using UI::MUI::MDrawer;
using UI::UControl::FAnimation::FAniCtrl;
using UI::UControl::FAnimation::FAniData;

// Far outside the 200 x 200 canvas. A widget standing here is out of sight although its node is
// still active.
constexpr Vector3 kParked{10000.f, 1000.f, 0.f};

/// Text and image templates side by side under "Templates", a drawer, and an atlas "ui/art" of a red sprite "a" with a
/// 4-pixel border on the left half of a 32 x 16 texture and a green "b" on the right, and a two-frame sheet "fire".
struct DynItems : testing::Test, TestCanvas {
  DynItems() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    LogSystem::set_OpenEditor(true);
    IU::InstMgrs();
    // Set after InstMgrs so that the test's own resource manager is the one in place when items
    // ask for sprites.
    IU::resMgr = New<UiTest::ManualResMgr>();
    const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/art", ""));
    // Marked as loaded by hand, so a sprite can be found at once without waiting for a load.
    bundle->state = UI::UIRes::BundleState::LoadedSuccess;
    // Filled row by row, 32 pixels each, with red for x below 16. A texture coordinate u below 0.5
    // therefore means red and one above it green, which the bar test relies on.
    std::vector<Color> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) pixels.push_back(x < 16 ? Color::red : Color::green);
    sheet->SetPixels(pixels);
    sheet->Apply();
    const auto atlas = New<Engine::SpriteAtlas>();
    for (const auto& [name, x] : {std::pair{"a", 0.f}, {"b", 16.f}}) {
      const auto sprite =
          New<Engine::Sprite>(*sheet, Rect(x, 0, 16, 16), Vector2(0.5f, 0.5f), 100.f, Vector4(4, 4, 4, 4));
      sprite->set_name(name);
      atlas->Add(*sprite);
    }
    bundle->atlas = atlas;
    const Ref<FAniData> fire = FAniData::TryParseFAniDataByPngUiSkin(kFire, {0, 0, 1, 1});
    // Stored under the id made from its url, so an effect given that url as its value finds the
    // animation.
    fire->set_id(FAniData::IdOf(kFire));
    FAniData::AddAniData(fire);

    templates = New<Engine::Node>("Templates", *root);
    Engine::RectTransform::Of(*templates).Place(Vector2::zero, Vector2::zero, {200, 200});
    text = Add<UI::UControl::UText>({0, 0, 50, 20}, templates)->node().AddComponent<UI::MUI::MText>();
    image = Add<Engine::Image>({0, 0, 10, 10}, templates)->node().AddComponent<UI::MUI::MImage>();
    drawer = Add<UI::UControl::UDrawer>({0, 0, 200, 200})->node().AddComponent<MDrawer>();
  }
  ~DynItems() override {
    // Any error left in the log fails the test, so a test that provokes one has to clear the log
    // itself.
    EXPECT_EQ(log.Errors(), "");
    IU::ReleaseCallbacks();
  }

  template <class T>
  Ref<T> Item(const std::string& value) {
    const auto item = New<T>();
    // Init comes first because it hands over the templates; the value then has a widget to go to
    // in items that own one.
    item->Init(text, image);
    item->SetValue(value);
    return item;
  }
  /// One frame of the drawer with these items at the anchor.
  int Draw(std::initializer_list<Ref<DynItemBase>> items, float x = 100, float y = 50) {
    // An item's quads count only between these two calls. Each call to Draw begins a new frame, so
    // the returned number covers the items of this call alone.
    drawer->StartDraw();
    for (const Ref<DynItemBase>& item : items) item->DrawItem(drawer, x, y);
    drawer->EndDraw();
    return drawer->uDrawer()->itemNum();
  }
  const UI::UControl::DrawerItem& Quad(int index) const { return *drawer->uDrawer()->items()[index]; }

  static constexpr const char* kFire = "ui/art/fire.2.1.100.png";
  const Ref<Engine::Texture2D> sheet = New<Engine::Texture2D>(32, 16);
  Ref<Engine::Node> templates;
  Ref<UI::MUI::MText> text;
  Ref<UI::MUI::MImage> image;
  Ref<MDrawer> drawer;
};

TEST_F(DynItems, UiItemsFollowTheAnchorAndParkWhenHiddenOrEmptyWithoutSwitchingOff) {
  const auto name = Item<DynTxtUiItem>("Elder");
  const auto icon = Item<DynImgUiItem>("ui/art/a.png");
  EXPECT_EQ(icon->ui()->localPosition(), kParked) << "no draw has placed it yet";
  name->set_Offset({0, 20});
  // Widget items move their own widget and need no drawer, so null is passed. The name ends up at
  // (60 + 0, 70 + 20) = (60, 90) because of its offset.
  for (const Ref<DynItemBase>& item : {Ref<DynItemBase>(name), Ref<DynItemBase>(icon)}) item->DrawItem(nullptr, 60, 70);
  EXPECT_EQ(name->ui()->localPosition(), Vector3(60, 90, 0));
  EXPECT_EQ(icon->ui()->localPosition(), Vector3(60, 70, 0));
  EXPECT_EQ(name->ui()->node().parent(), templates) << "a clone sits beside its template";
  EXPECT_EQ(name->GetTextCom()->text(), "Elder");
  EXPECT_GT(name->Width(), 0.f);
  EXPECT_EQ(name->Width(), name->GetPreferredWidth()) << "the widget fits its text";
  EXPECT_EQ(icon->GetImageCom()->uiSkin(), "ui/art/a.png");

  name->set_IsShow(false);
  EXPECT_EQ(name->ui()->localPosition(), kParked);
  EXPECT_TRUE(name->ui()->node().activeSelf());
  name->set_IsShow(true);
  name->SetText("");
  EXPECT_EQ(name->ui()->localPosition(), kParked) << "an empty text parks";

  // A player panel shows without a value; only hiding parks it.
  HeadInfo::HeadItemBase::set_PlayerHeadInfo(image);
  const auto panel = Item<DynPlayerItem>("");
  EXPECT_EQ(panel->ui()->localPosition(), kParked) << "no draw has placed it yet";
  panel->DrawItem(nullptr, 5, 6);
  EXPECT_EQ(panel->ui()->localPosition(), Vector3(5, 6, 0));
  panel->set_IsShow(false);
  EXPECT_EQ(panel->ui()->localPosition(), kParked);
}

TEST_F(DynItems, AWidgetIsClonedOnceKeptThroughAResetAndDisposedOnGiveUp) {
  const int before = templates->childCount();
  const auto name = Item<DynTxtUiItem>("Boar");
  // The item has its clone already. Neither this call nor the Init after it may add another, so
  // the template's parent gains exactly one child.
  name->DoInit(text);
  name->Init(text, image);
  EXPECT_EQ(templates->childCount(), before + 1);

  // Sets size, alpha, offset, colour and angle away from their defaults, so that the reset below
  // has something to undo.
  name->SetSize(30, 40);
  name->SetFontAlpha(0.25f);
  name->set_Offset({3, 3});
  name->SetBold(true);
  EXPECT_EQ(name->GetTextCom()->fontStyle(), Engine::FontStyle::Bold);
  name->SetBold(false);
  EXPECT_EQ(name->GetTextCom()->fontStyle(), Engine::FontStyle::Normal);
  name->SetColor({0.f, 0.5f, 1.f, 0.75f});
  EXPECT_EQ(name->GetTextCom()->rgb(), Color(0.f, 0.5f, 1.f, 0.75f));
  name->set_rotateAngle(30.f);

  // A reset prepares the item for reuse: value, visibility, offset, angle and alpha go back, while
  // the widget and its size are kept and the widget is parked.
  name->ResetData();
  EXPECT_EQ(name->rotateAngle(), 0.f);
  EXPECT_EQ(name->ui()->localRotation(), Quaternion::identity) << "the kept widget stands as its angle says";
  EXPECT_FALSE(name->IsShow());
  EXPECT_EQ(name->itemUrl(), "");
  EXPECT_EQ(name->Offset(), Vector2::zero);
  EXPECT_EQ(name->Size(), Vector2(30, 40)) << "the size stays";
  EXPECT_EQ(name->GetTextCom()->alpha(), 1.f);
  EXPECT_EQ(name->ui()->localPosition(), kParked);

  const Weak<UI::MUI::MUIGraphicBase> widget = name->ui();
  name->GiveUp();
  // The widget is destroyed by the time a frame has run, so the weak reference is checked only
  // after that.
  RunFrames();
  EXPECT_FALSE(widget);
  EXPECT_FALSE(name->ui());
  name->SetText("after");  // a given-up item does nothing
  name->DrawItem(nullptr, 1, 1);
}

TEST_F(DynItems, AMissingTemplateIsLoggedAndLeavesAnItemThatDoesNothing) {
  const auto lost = New<DynImgUiItem>();
  // An image item needs the image template; having the text one does not help. The error is logged
  // once and later calls find no widget to work on.
  lost->Init(text, nullptr);
  EXPECT_EQ(log.Count("未初始化-HeadUiBase=UI.DynDraw.DynImgUiItem"), 1);
  lost->SetValue("ui/art/a.png");
  lost->DrawItem(nullptr, 1, 1);
  lost->set_rotateAngle(30);
  EXPECT_FALSE(lost->ui());
  // The error was expected, and the fixture's destructor would otherwise fail the test for it.
  log.Clear();
}

TEST_F(DynItems, ASpriteDrawsOneQuadByItsPivotOnlyWhenShownWithAValue) {
  const auto mark = Item<DynImgDwItem>("ui/art/a.png");
  mark->SetSize(100, 100);
  EXPECT_EQ(Draw({mark}), 1);
  // The sprite is 16 x 16 with its pivot in the middle, so its first corner is (100 - 8, 50 - 8) =
  // (92, 42).
  EXPECT_EQ(Quad(0).pt4Pos()[0], Vector2(92, 42)) << "16 pixels about the centre; the size is ignored";
  mark->set_IsShow(false);
  EXPECT_EQ(Draw({mark}), 0);
  mark->set_IsShow(true);
  mark->SetValue("");
  EXPECT_EQ(Draw({mark}), 0);
  mark->SetValue("ui/art/none.png");
  EXPECT_EQ(Draw({mark}), 0) << "no sprite, no quad, no error";
}

TEST_F(DynItems, ANineSliceBarWaitsForASizeAndRebuildsForANewSizeOrValue) {
  const auto bar = Item<DynImg9PDwItem>("ui/art/a.png");
  EXPECT_EQ(Draw({bar}), 0) << "no size yet";
  bar->SetSize(0, 0);
  EXPECT_EQ(Draw({bar}), 0) << "the same size builds nothing";
  bar->SetSize(60, 10);
  // The 4-pixel border on all sides cuts the sprite into three columns and three rows, which gives
  // nine quads. At 60 x 10 they run from (100, 50) to (160, 60).
  ASSERT_EQ(Draw({bar}), 9);
  EXPECT_EQ(Quad(0).pt4Pos()[0], Vector2(100, 50)) << "the bar extends right and up from the anchor";
  EXPECT_EQ(Quad(8).pt4Pos()[2], Vector2(160, 60));
  // Quad 4 is the middle one of the nine, so its coordinates lie well inside the sprite and tell
  // the red half from the green one.
  const float redU = Quad(4).uvInAtlas()[0].x;
  EXPECT_LT(redU, 0.5f);

  bar->SetValue("ui/art/b.png");
  ASSERT_EQ(Draw({bar}), 9);
  EXPECT_GT(Quad(4).uvInAtlas()[0].x, 0.5f) << "a new sprite brings its own texture coordinates";

  // Unlike the widget items above, the bar loses its size in a reset. Value and visibility are
  // given back below to show that the missing size alone keeps it from drawing.
  bar->ResetData();
  EXPECT_EQ(bar->Size(), Vector2::zero);
  bar->SetValue("ui/art/a.png");
  bar->set_IsShow(true);
  EXPECT_EQ(Draw({bar}), 0) << "a reused bar waits for a size as a new one does";
}

TEST_F(DynItems, AnEffectShowsItsFirstFrameThenLoopsForEver) {
  const auto fire = Item<DynEftDwItem>(kFire);
  ASSERT_TRUE(fire->aniCtrl()->fAniData());
  float now = 0.f;
  // Time comes from this variable, so the test sets the pace. The clock must be emptied at the
  // end, because the lambda refers to a local.
  FAniCtrl::clock = [&] { return now; };
  std::vector<int> frames;
  // Drawing also advances the animation. Each step of 0.11 moves it on by one frame, and after the
  // second frame it starts again at the first.
  for (int step = 0; step < 6; ++step, now += 0.11f) {
    EXPECT_EQ(Draw({fire}), 1);
    frames.push_back(fire->aniCtrl()->frameIndex());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1, 0, 1}));

  fire->GiveUp();
  EXPECT_EQ(Draw({fire}), 0) << "a given-up effect draws nothing and does not fail";
  FAniCtrl::clock = {};
}

}  // namespace

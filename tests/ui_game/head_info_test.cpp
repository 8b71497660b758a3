#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/frame/updater_manager.h"
#include "core/log/log_system.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "support/bundle_services.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/dyn_ui_items.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/game/head_info/head_info_manager.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_text.h"
#include "world/objects/npc_object.h"
#include "world/objects/player_object.h"

namespace {

using HeadInfo::HeadInfoComponent;
using HeadInfo::HeadItemBase;
using UI::DynDraw::DynItemBase;
using UI::DynDraw::DynTxtUiItem;

std::string Widget(const std::string& name, const std::string& classes) {
  return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform", "sizeDelta": [40, 20]}}, {}]}})",
                     name, classes);
}

/// The overhead panel: the drawer under a holder of its own, and the four templates.
const std::string kHeadInfoView =
    R"({"layer": 5, "components": [{"class": "RectTransform", "anchorMin": 0, "anchorMax": 1, "sizeDelta": 0},
        {"class": "UI.MUI.MPanel"}], "children": [
      {"name": "DrawerCon", "components": [{"class": "RectTransform"}, {"class": "UI.MUI.MUIBase"}], "children": [)" +
    Widget("Drawer", R"({"class": "UI.UControl.UDrawer"}, {"class": "UI.MUI.MDrawer"})") + "]}," +
    Widget("HeadImg", R"({"class": "Image"}, {"class": "UI.MUI.MImage"})") + "," +
    Widget("HeadText", R"({"class": "UI.UControl.UText"}, {"class": "UI.MUI.MText"})") + "," +
    Widget("BottomTextCon", R"({"class": "UI.MUI.MUIBase"})") + "," +
    Widget("PlayerHeadInfo", R"({"class": "UI.MUI.MUIBase"})") + "]}";

/// The game's UI with the overhead panel, and a main camera at (0, 2, -10) looking along +z.
struct OverheadScene : BundleServices {
  OverheadScene() : BundleServices(Engine::Options::Display::Offscreen, 320, 180) {
    LogSystem::set_OpenEditor(true);
    for (const Engine::PackedBundle& bundle :
         {PackBundle(HeadInfoManager::kBundle, {{"HeadInfoView.node.json", kHeadInfoView}}),
          PackBundle("ui/fx", {{"fire.png", PlainPng(255, 128, 0, 8)}})}) {
      data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    }
    New<Engine::Node>("UICamera")->AddComponent<Engine::Camera>();
    const auto eye = New<Engine::Node>("Main");
    eye->set_tag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    eye->set_position({0, 2, -10});
    GIU::PreInit();
    GIU::screenMgr->Init();
    heads.Init();
  }
  ~OverheadScene() { EXPECT_EQ(log.Errors(), ""); }

  template <class T = NpcObject>
  Ref<T> Spawn(const Vector3& at, float height = 2.f) {
    const auto object = New<T>();
    object->Init();
    object->SetPosition(at);
    object->SetHeadToFootDistance(height);
    return object;
  }
  static Vector2 AnchorOf(const Vector3& point) {
    return GIU::screenMgr->CalcScenePointToUIPos(point, GIU::screenMgr->uiSceneRoot, nullptr);
  }
  static Vector2 At(const Ref<DynItemBase>& item) {
    const Vector3 place = Cast<UI::DynDraw::DynUiItemBase>(item)->ui()->localPosition();
    return {place.x, place.y};
  }
  static Ref<Engine::Node> TextHome() { return HeadItemBase::TxtBase()->node().parent(); }

  HeadInfoManager& heads = HeadInfoManager::Instance();
};

struct Overhead : testing::Test, OverheadScene {};

/// The manager lasts for the process and each run of the client installs a frame driver of its own: the driver of a
/// later run places the items too, with one step of the manager however often it is initialised.
TEST(OverheadDrivers, EveryRunsDriverPlacesTheItemsOnce) {
  for (int run = 0; run < 2; ++run) {
    OverheadScene scene;
    scene.heads.Init();
    const auto tags = Updater::UpdaterManager::Instance()->LateUpdaterTags();
    EXPECT_EQ(std::ranges::count(tags, "HeadInfoManager"), 1) << "run " << run;
    const auto npc = scene.Spawn({1, 0, 0});
    const Ref<DynItemBase> tag = scene.heads.CreateText(npc, "name", "Elder");
    scene.RunFrames();
    EXPECT_EQ(OverheadScene::At(tag), OverheadScene::AnchorOf({1, 2, 0})) << "run " << run;
  }
}

TEST_F(Overhead, InitTakesTheTemplatesAndTheDrawer) {
  ASSERT_TRUE(heads.drawer());
  EXPECT_EQ(heads.drawer()->itemNumWhenClear(), 300);
  EXPECT_TRUE(HeadItemBase::ImgBase() && HeadItemBase::TxtBase() && HeadItemBase::BottomTextCon() &&
              HeadItemBase::PlayerHeadInfo());
  EXPECT_EQ(HeadItemBase::TxtBase()->node().parent()->parent(), &GIU::screenMgr->uiSceneRoot->node());
}

TEST_F(Overhead, ItemsFollowTheHeadWhichIsCappedForNpcsOnlyAndLeaveWithTheView) {
  const auto npc = Spawn({1, 0, 0}, 6.f);
  const auto player = Spawn<PlayerObject>({-1, 0, 0}, 6.f);
  const Ref<DynItemBase> tag = heads.CreateText(npc, "name", "Elder");
  const Ref<DynItemBase> own = heads.CreateText(player, "name", "Hero");
  tag->set_Offset({0, 12});
  // Made after the frame's draw, an item waits out of sight for the next: its place is its owner's from the first
  // frame in which it shows, never the canvas's origin.
  EXPECT_EQ(At(tag), Vector2(DynItemBase::kParkingPoint.x, DynItemBase::kParkingPoint.y));
  heads.LateUpdate();
  EXPECT_EQ(At(tag), AnchorOf({1, 3.5f, 0}) + Vector2(0, 12));
  EXPECT_EQ(At(own), AnchorOf({-1, 6, 0}));

  npc->SetPosition({1, 0, -20});
  heads.LateUpdate();
  EXPECT_EQ(At(tag), Vector2(10000, 10012)) << "behind the camera";
  npc->SetPosition({1, 0, 4});
  heads.LateUpdate();
  EXPECT_EQ(At(tag), AnchorOf({1, 3.5f, 4}) + Vector2(0, 12)) << "the same frame, no lag";

  heads.SetShowOrHide(npc, false);
  heads.LateUpdate();
  EXPECT_EQ(Cast<DynTxtUiItem>(tag)->ui()->localPosition(), DynItemBase::kParkingPoint);
  EXPECT_TRUE(Cast<DynTxtUiItem>(tag)->ui()->node().activeSelf());
  EXPECT_NEAR(heads.GetLogicObjectToCarmeraDis(npc), Vector3::Distance({1, 0, 4}, {0, 2, -10}), 1e-4f);
}

TEST_F(Overhead, AKeyKeepsItsFirstItemAndAnObjectHasOneComponent) {
  const auto npc = Spawn({0, 0, 0});
  const Ref<HeadInfoComponent> comp = heads.GetAddHeadInfoComp(npc);
  EXPECT_EQ(heads.GetAddHeadInfoComp(npc), comp);
  EXPECT_EQ(heads.compList()->Count(), 1);
  const Ref<DynItemBase> first = heads.CreateText(npc, "name", "first");
  EXPECT_EQ(heads.CreateText(npc, "name", "second"), first);
  EXPECT_EQ(heads.CreateImage(npc, "name", "ui/fx/fire.png"), first) << "nor is the kind compared";
  EXPECT_EQ(first->itemUrl(), "first");
  EXPECT_EQ(comp->itemCount(), 1);

  for (const Ref<DynItemBase>& none : {heads.CreateText(nullptr, "k", "t"), heads.CreateImage(nullptr, "k", "u"),
                                       heads.CreateImage9P(nullptr, "k", "u"), heads.CreateEffect(nullptr, "k", "u"),
                                       heads.CreatePlayerItem(nullptr, "k")}) {
    EXPECT_FALSE(none);
  }
  heads.SetShowOrHide(nullptr, true);
  EXPECT_EQ(heads.GetLogicObjectToCarmeraDis(nullptr), 0.f);
  EXPECT_EQ(heads.compList()->Count(), 1);
}

TEST_F(Overhead, ACrowdReleasedAndRespawnedReusesItsWidgetsShownAndLeavesNothingStale) {
  std::vector<Ref<NpcObject>> crowd;
  std::set<const UI::MUI::MUIGraphicBase*> widgets;
  const int clonedBefore = DynItemBase::ClonedWidgets();
  for (int i = 0; i < 4; ++i) {
    crowd.push_back(Spawn({float(i), 0, 0}));
    const auto name = Cast<DynTxtUiItem>(heads.CreateText(crowd.back(), "name", fmt::format("npc {}", i)));
    heads.CreateImage9P(crowd.back(), "bar", "ui/fx/fire.png")->SetSize(40, 6);
    widgets.insert(name->ui().get());
  }
  heads.CreateText(crowd[0], "title", "chief");
  heads.GetAddHeadInfoComp(crowd[0])->SetParent("title", false);
  const Ref<DynItemBase> title = heads.GetAddHeadInfoComp(crowd[0])->GetItem("title");
  const Ref<UI::MUI::MUIGraphicBase> titleWidget = Cast<DynTxtUiItem>(title)->ui();
  EXPECT_EQ(titleWidget->node().parent(), &HeadItemBase::BottomTextCon()->node());
  widgets.insert(titleWidget.get());
  heads.LateUpdate();

  for (const Ref<NpcObject>& npc : crowd) npc->Release();
  EXPECT_EQ(heads.compList()->Count(), 0);
  EXPECT_EQ(titleWidget->node().parent(), TextHome()) << "recycled back under its home";
  for (const UI::MUI::MUIGraphicBase* widget : widgets) EXPECT_EQ(widget->localPosition(), DynItemBase::kParkingPoint);
  const int clones = TextHome()->childCount();
  const int cloned = DynItemBase::ClonedWidgets();
  EXPECT_EQ(cloned - clonedBefore, 9) << "four names, four bars and a title";

  std::set<const UI::MUI::MUIGraphicBase*> reused;
  for (int i = 0; i < 4; ++i) {
    const auto npc = Spawn({float(i), 0, 1});
    const auto name = Cast<DynTxtUiItem>(heads.CreateText(npc, "name", "again"));
    EXPECT_TRUE(name->IsShow()) << "a reused item starts shown as a new one does";
    EXPECT_EQ(name->ui()->localPosition(), DynItemBase::kParkingPoint) << "until a draw places it at its new owner";
    reused.insert(name->ui().get());
    crowd[i] = npc;
  }
  heads.LateUpdate();
  EXPECT_EQ(TextHome()->childCount(), clones) << "no new clone";
  EXPECT_EQ(DynItemBase::ClonedWidgets(), cloned) << "no new clone of any kind";
  EXPECT_TRUE(std::ranges::includes(widgets, reused));
  for (const Ref<NpcObject>& npc : crowd) {
    const auto name = heads.GetAddHeadInfoComp(npc)->GetItem("name");
    EXPECT_EQ(At(name), AnchorOf(npc->GetPosition() + Vector3(0, 2, 0)));
    EXPECT_EQ(name->itemUrl(), "again");
  }

  // Clearing the pools gives up only what is pooled: the one text that nobody took again.
  std::vector<Weak<UI::MUI::MUIGraphicBase>> left;
  for (const UI::MUI::MUIGraphicBase* widget : widgets) {
    if (!reused.contains(widget)) left.emplace_back(const_cast<UI::MUI::MUIGraphicBase*>(widget));
  }
  ASSERT_EQ(left.size(), 1u);
  HeadItemBase::ClearPool();
  HeadInfoComponent::Clear();
  RunFrames();
  EXPECT_FALSE(left[0]);
  for (const UI::MUI::MUIGraphicBase* widget : reused) EXPECT_TRUE(widget->node().activeSelf());
}

TEST_F(Overhead, EffectsOfOneBundleShareADrawerThatANewValueEmptiesAtOnce) {
  const std::string fire = "ui/fx/fire.2.1.100.png";
  const Ref<UI::UControl::FAnimation::FAniData> frames =
      UI::UControl::FAnimation::FAniData::TryParseFAniDataByPngUiSkin(fire, {0, 0, 1, 1});
  frames->set_id(UI::UControl::FAnimation::FAniData::IdOf(fire));
  UI::UControl::FAnimation::FAniData::AddAniData(frames);
  const int holders = heads.drawer()->node().parent()->parent()->childCount();

  std::vector<Ref<NpcObject>> crowd;
  std::vector<Ref<HeadInfo::HeadDynEftDwItem>> effects;
  for (int i = 0; i < 3; ++i) {
    crowd.push_back(Spawn({float(i), 0, 0}));
    effects.push_back(Cast<HeadInfo::HeadDynEftDwItem>(heads.CreateEffect(crowd.back(), "fx", fire)));
  }
  heads.LateUpdate();
  const Ref<UI::MUI::MDrawer> shared = effects[0]->drawer();
  ASSERT_TRUE(shared);
  EXPECT_NE(shared, heads.drawer());
  for (const auto& effect : effects) EXPECT_EQ(effect->drawer(), shared);
  EXPECT_EQ(heads.drawer()->node().parent()->parent()->childCount(), holders + 1) << "one clone for the bundle";
  EXPECT_EQ(shared->uDrawer()->itemNum(), 3);
  EXPECT_EQ(heads.drawer()->uDrawer()->itemNum(), 0) << "the manager's drawer takes no quads";

  effects[1]->SetValue(fire);
  EXPECT_EQ(shared->uDrawer()->itemNum(), 0) << "the bundle's effects vanish until the next frame";
  heads.LateUpdate();
  EXPECT_EQ(shared->uDrawer()->itemNum(), 3);
}

/// Plates are kept clear of nearer ones after each draw: a plate whose box a nearer plate's box overlaps is covered,
/// unless that nearer one is covered or hidden itself, and the list of changes names each plate whose cover changed.
TEST_F(Overhead, APlateThatANearerPlateOverlapsIsCoveredAndTheChangesAreListed) {
  const auto plateOf = [&](const Ref<NpcObject>& npc) {
    heads.CreateText(npc, "name", "n");
    const Ref<HeadInfoComponent> comp = heads.GetAddHeadInfoComp(npc);
    comp->SetPlate(-20, 20, -8, 8);
    return comp;
  };
  const auto changes = [&] {
    std::set<const HeadInfoComponent*> changed;
    for (const Ref<HeadInfoComponent>& comp : heads.changedPlates()->items()) changed.insert(comp.get());
    return changed;
  };
  // `far` stands just behind `near` as the camera sees them; `aside` well to the side; `back1` and `back2` behind the
  // camera, where everything is placed at one point far off the canvas.
  const auto near = Spawn({0, 0, 0}), far = Spawn({0.3f, 0, 3}), aside = Spawn({6, 0, 0});
  const auto back1 = Spawn({0, 0, -30}), back2 = Spawn({0, 0, -40});
  const auto nearPlate = plateOf(near), farPlate = plateOf(far), asidePlate = plateOf(aside);
  const auto back1Plate = plateOf(back1), back2Plate = plateOf(back2);
  ASSERT_LT(std::abs(AnchorOf({0, 2, 0}).x - AnchorOf({0.3f, 2, 3}).x), 20.f) << "the two overlap";
  ASSERT_GT(std::abs(AnchorOf({0, 2, 0}).x - AnchorOf({6, 2, 0}).x), 60.f) << "apart";
  // Every head here is at the camera's height, on one line across the canvas: a control over all of the canvas just
  // above that line leaves no room to lift a plate into, and one that a nearer plate overlaps stays covered.
  Engine::Node& canvas = GIU::screenMgr->uiSceneRoot->node();
  const Ref<Engine::Node> roof = New<Engine::Node>("Roof", canvas);
  Engine::RectTransform::Of(*roof).set_sizeDelta({4000, 200});
  const Vector2 head = AnchorOf({0, 2, 0});
  roof->set_position(canvas.TransformPoint({head.x, head.y + 10 + 100, 0}));
  heads.KeepPlatesOutOf(roof);

  heads.LateUpdate();
  EXPECT_FALSE(nearPlate->plateCovered());
  EXPECT_TRUE(farPlate->plateCovered());
  EXPECT_FALSE(asidePlate->plateCovered());
  EXPECT_FALSE(back1Plate->plateCovered());
  EXPECT_FALSE(back2Plate->plateCovered())
      << "far outside the canvas, the farther of two at one place stands above the other, where no control reaches";
  EXPECT_GT(back2Plate->plateLift(), 16.f);
  EXPECT_EQ(changes(), (std::set<const HeadInfoComponent*>{farPlate.get()}));
  heads.LateUpdate();
  EXPECT_TRUE(changes().empty()) << "nothing changed";

  nearPlate->set_plateHidden(true);
  heads.LateUpdate();
  EXPECT_FALSE(farPlate->plateCovered()) << "a hidden plate covers nothing";
  EXPECT_FALSE(nearPlate->plateCovered());
  EXPECT_EQ(changes(), (std::set<const HeadInfoComponent*>{farPlate.get()}));

  // Moved behind the other, the first is the farther one now: the order follows the distances of each draw.
  nearPlate->set_plateHidden(false);
  near->SetPosition({0.1f, 0, 6});
  heads.LateUpdate();
  EXPECT_TRUE(nearPlate->plateCovered());
  EXPECT_FALSE(farPlate->plateCovered());
  EXPECT_EQ(changes(), (std::set<const HeadInfoComponent*>{nearPlate.get()}));

  // A plate that leaves with its component covers nothing from then on, and its cover is forgotten.
  far->RemoveComponent(std::string(HeadInfoComponent::CompName));
  EXPECT_FALSE(farPlate->plateCovered());
  heads.LateUpdate();
  EXPECT_FALSE(nearPlate->plateCovered());
  EXPECT_EQ(changes(), (std::set<const HeadInfoComponent*>{nearPlate.get()}));
}

/// A plate that a nearer one overlaps stands just above it, its items raised as far, where that place is free and not
/// too high; where it is not, the plate is covered, and its items stay where its head puts them. Plates that need no
/// lift have none, the lift holds while the plates stand still, and a lifted plate comes down again when what it stood
/// above steps aside.
TEST_F(Overhead, APlateThatANearerOneOverlapsStandsAboveItWhereThatPlaceIsFree) {
  const auto plateOf = [&](const Ref<NpcObject>& npc, float top = 8) {
    heads.CreateText(npc, "name", "n");
    const Ref<HeadInfoComponent> comp = heads.GetAddHeadInfoComp(npc);
    comp->SetPlate(-20, 20, -8, top);
    return comp;
  };
  struct Case {
    const char* name;
    /// The top of the near plate's box; a third plate nearer than the far one, just behind the near one; a control
    /// just above the near plate.
    float nearTop;
    bool third, control;
    bool covered;
  };
  const Case cases[] = {
      {"nothing stands above", 8, false, false, false},
      {"a third plate, nearer, stands there first", 8, true, false, true},
      {"a control stands there", 8, false, true, true},
      {"the near plate is too tall to stand above", 40, false, false, true},
  };
  Engine::Node& canvas = GIU::screenMgr->uiSceneRoot->node();
  const Vector2 head = AnchorOf({0, 2, 0}), farHead = AnchorOf({0.3f, 2, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto near = Spawn({0, 0, 0}), far = Spawn({0.3f, 0, 3}), aside = Spawn({6, 0, 0}), third = Spawn({0, 0, 1});
    const auto nearPlate = plateOf(near, c.nearTop), farPlate = plateOf(far), asidePlate = plateOf(aside);
    const Ref<HeadInfoComponent> thirdPlate = c.third ? plateOf(third) : nullptr;
    const Ref<Engine::Node> button = New<Engine::Node>("Button", canvas);
    Engine::RectTransform::Of(*button).set_sizeDelta({30, 30});
    button->set_position(canvas.TransformPoint({head.x, head.y + 30, 0}));
    button->SetActive(c.control);
    heads.KeepPlatesOutOf(button);
    const Ref<DynItemBase> tag = farPlate->GetItem("name");
    const float lift = c.covered ? 0.f : head.y + c.nearTop + HeadInfoComponent::kLiftGap - (farHead.y - 8);

    for (const char* draw : {"first draw", "next draw, nothing moved"}) {
      SCOPED_TRACE(draw);
      heads.LateUpdate();
      EXPECT_FALSE(nearPlate->plateCovered());
      EXPECT_EQ(nearPlate->plateLift(), 0.f);
      EXPECT_FALSE(asidePlate->plateCovered());
      EXPECT_EQ(asidePlate->plateLift(), 0.f);
      EXPECT_EQ(farPlate->plateCovered(), c.covered);
      EXPECT_NEAR(farPlate->plateLift(), lift, 1e-3f);
      EXPECT_EQ(At(tag).x, farHead.x);
      EXPECT_NEAR(At(tag).y, farHead.y + lift, 1e-3f) << "its items stand where it does";
    }
    if (thirdPlate) {
      EXPECT_FALSE(thirdPlate->plateCovered());
      EXPECT_GT(thirdPlate->plateLift(), 16.f) << "the second in line stands above the first";
    }
    EXPECT_EQ(heads.changedPlates()->Count(), 0);

    nearPlate->set_plateHidden(true);
    if (thirdPlate) thirdPlate->set_plateHidden(true);
    heads.LateUpdate();
    EXPECT_FALSE(farPlate->plateCovered());
    EXPECT_EQ(farPlate->plateLift(), 0.f);
    EXPECT_EQ(At(tag), farHead) << "back down with nothing in front of it";

    for (const auto& npc : {near, far, aside, third}) npc->RemoveComponent(std::string(HeadInfoComponent::CompName));
    button->SetActive(false);
  }
}

/// A control drawn over the world, such as a button of the HUD, covers the plates whose boxes meet its rectangle, as a
/// nearest plate would, while it is active, and only those.
TEST_F(Overhead, AControlOverTheWorldCoversThePlatesUnderItWhileItIsActive) {
  const auto plateOf = [&](const Ref<NpcObject>& npc) {
    heads.CreateText(npc, "name", "n");
    const Ref<HeadInfoComponent> comp = heads.GetAddHeadInfoComp(npc);
    comp->SetPlate(-20, 20, -8, 8);
    return comp;
  };
  const auto under = Spawn({0, 0, 0}), aside = Spawn({6, 0, 0});
  const auto underPlate = plateOf(under), asidePlate = plateOf(aside);
  Engine::Node& canvas = GIU::screenMgr->uiSceneRoot->node();
  const Ref<Engine::Node> button = New<Engine::Node>("Button", canvas);
  Engine::RectTransform::Of(*button).set_sizeDelta({30, 30});
  const Vector2 head = AnchorOf({0, 2, 0});
  button->set_position(canvas.TransformPoint({head.x, head.y + 20, 0}));
  heads.KeepPlatesOutOf(button);
  heads.KeepPlatesOutOf(button);

  heads.LateUpdate();
  EXPECT_TRUE(underPlate->plateCovered()) << "its box reaches into the button's lower half";
  EXPECT_FALSE(asidePlate->plateCovered());
  button->SetActive(false);
  heads.LateUpdate();
  EXPECT_FALSE(underPlate->plateCovered()) << "the button is off";
  button->SetActive(true);
  button->set_position(canvas.TransformPoint({head.x, head.y + 40, 0}));
  heads.LateUpdate();
  EXPECT_FALSE(underPlate->plateCovered()) << "moved up clear of the plate";
}

}  // namespace

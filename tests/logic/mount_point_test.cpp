/*
 * Checks how named mount points are read from tab-separated text, looked up on a body and used to
 * hang nodes or whole model objects on a host. The text fills a table keyed by model path. A host
 * then resolves a point by name, through that data or by searching its bones, and falls back to
 * its own position or root node. A binding made before the body is there takes hold once it
 * arrives, so the tests load a model and wait for it before they look at parents.
 */
#include <gtest/gtest.h>

#include "logic/mount/mono_interface.h"
#include "logic/mount/mount_point_data_mgr.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/mount/mountpoint_component.h"
#include "support/test_world.h"

using Engine::Node;
using MountPoint::MountPointDataMgr;

namespace {

// One point: its name, the bone it hangs on, an offset of 0.5 upwards and a turn of 90 about y.
// The closing tab matters: without it the point still takes a place in the list, but its name
// stays empty.
const std::string kOverhead = "False\toverhead\tHead\ttrue\t0\t0.5\t0\t0\t90\t0\t";

TEST(MountPoints, TheTextsAndTheirOddities) {
  CoreServices core;
  MountPointDataMgr& table = MountPointDataMgr::Instance();
  const std::string cut = kOverhead.substr(0, kOverhead.size() - 1);
  table.LoadMountPointData("###\r\nrole/a_#_\r\n" + cut + "###\r\nrole/ab_#_\r\n" + cut + "###\r\nrole/a_#_\r\n" +
                           kOverhead + "_#_\r\n" + cut + "###\r\n");
  EXPECT_EQ(core.log.Count("Have repet data. pathName = role/a"), 1);
  const auto points = table.GetMountPointData2("e/a");
  // The repeated role/a has replaced the first: it holds two points, where the first and role/ab
  // hold one. Part of the path is enough for this lookup.
  ASSERT_EQ(points->Count(), 2);
  EXPECT_EQ(MountPointDataMgr::GetText(*points->At(0)), "False\toverhead\tHead\tTrue\t0\t0.5\t0\t0\t90\t0\t");
  EXPECT_EQ(points->At(1)->name, "");

  // A load drops the old table and stores records as it reads them: first stays, bad fails because
  // maybeFalse is no boolean, and role/a is gone.
  EXPECT_THROW(table.LoadMountPointData("first###\r\nbad_#_\r\nmaybe" + kOverhead), FormatError);
  EXPECT_TRUE(table.GetMountPointData("first"));
  EXPECT_FALSE(table.GetMountPointData("bad") || table.GetMountPointData("role/a"));

  MountPointManager& manager = MountPointManager::Instance();
  // A row needs nine fields: the first has eight and is left out, the second has ten and its last
  // is ignored.
  manager.Init("1\ta\tb\t1\t2\t3\t4\t5\r\n2\ta\tb\t1\t2\t3\t4\t5\t6\tmore");
  ASSERT_EQ(manager.m_MountPointDic->Count(), 1);
  EXPECT_EQ(manager.m_MountPointDic->items().at(2)->Rotation, Vector3(4.f, 5.f, 6.f));
}

TEST(MountPoints, AnAnchorMovesToTheNextBodyWithWhatHangsOnIt) {
  TestWorld<> world;
  MountPointManager& manager = MountPointManager::Instance();
  manager.LoadMountPointData(std::string(TestModels::kHero) + "_#_\r\n" + kOverhead);
  const auto hero = world.AddCreature({3.f, 0.f, 0.f});
  const auto ring = New<Node>("ring"), bar = New<Node>("bar");
  std::string bound;
  hero->AddNotify(NotifyMessage::BindSuccess, [&](const Any& value, const Any&) { bound += value.text(); });
  // There is no body yet, so this binding has to wait, and a position asked for now is the
  // object's own.
  manager.BindTo2(ring, hero, "Hand", {}, {});
  EXPECT_EQ(manager.GetMountPointPosByName(*hero, "overhead"), Vector3(3.f, 0.f, 0.f));

  hero->LoadModel(TestModels::kHero);
  world.AwaitBody(*hero, TestModels::kHero);
  EXPECT_EQ(ring->parent()->name(), "Hand");
  // The 3 is the hero's own place, and 2.5 is the head at 2 plus the 0.5 from the text. The turn
  // of 90 makes forward point along x.
  EXPECT_EQ(manager.GetMountPointPosByName(*hero, "overhead"), Vector3(3.f, 2.5f, 0.f));
  EXPECT_NEAR(manager.GetMountPointForByName(*hero, "overhead").x, 1.f, 1e-5f);
  manager.BindTo2(ring, hero, "unknown", {}, {});
  manager.BindTo2(bar, hero, "overhead", {}, {});
  // A name found nowhere takes the node off the hand and puts it on the object's own node.
  EXPECT_EQ(ring->parent(), hero->RenderGameObject());
  EXPECT_EQ(bound, "ringring");

  hero->LoadModel(TestModels::kGiant);  // which has no data of its own
  world.AwaitBody(*hero, TestModels::kGiant);
  // The anchor made from the first model's data is carried over to the new body, with bar still on
  // it.
  EXPECT_EQ(bar->position(), Vector3(3.f, 5.f, 0.f));
  hero->Release();
  EXPECT_FALSE(bar->parent() || bar->activeSelf());
}

TEST(MountPoints, APointWithoutAnchorIsFoundAmongTheNodesThatTheBodyCameWith) {
  TestWorld<> world;
  MountPointManager& manager = MountPointManager::Instance();
  const auto hero = world.AddCreature({3.f, 0.f, 0.f});
  // The second round shows that points are looked up on the new body and not remembered from the
  // old one.
  for (const char* model : {TestModels::kAnimatorHero, TestModels::kGiant}) {
    hero->LoadModel(model);
    world.AwaitBody(*hero, model);
    // Hung on the new body before anything asks for its points, as a skill's effect is: no node of the model.
    const Ref<Node> hand = manager.FindChildTransform(hero->MainBody(), "Hand");
    ASSERT_TRUE(hand);
    const auto spark = New<Node>(std::string("spark of ") + model);
    // The offset keeps the spark away from the hero's position, so finding it by mistake would not
    // pass for the fallback.
    spark->set_localPosition({0.f, 3.f, 0.f});
    spark->SetParent(hand, false);
    EXPECT_EQ(manager.GetMountPointPosByName(*hero, "Hand"), hand->position()) << model;
    EXPECT_EQ(manager.GetMountPointPosByName(*hero, spark->name()), hero->RenderGameObject()->position()) << model;
    EXPECT_FALSE(hero->GetComponent<MountpointComponent>()) << "a point that needs no anchor makes no component";
  }
}

TEST(MountPoints, AnyModelObjectCanBeAHostAndRebindingWaitsForABody) {
  TestWorld<> world;
  const auto part = ExchangePartController::Instance().GetPart(nullptr, true);
  part->Init();
  part->LoadModel(TestModels::kHero);
  const auto guest = world.Spawn(TestModels::kSword);
  MonoInterface::BindEffectTo(guest, part, "Hand", {}, {});
  world.AwaitBody(*part, TestModels::kHero);
  MonoInterface::BindModleTo(guest, part, "Head", {}, {});
  // The second binding is only noted: the guest stays on Hand until its own next body arrives.
  EXPECT_EQ(guest->RenderGameObject()->parent()->name(), "Hand");

  guest->LoadModel(TestModels::kShield);
  world.AwaitBody(*guest, TestModels::kShield);
  EXPECT_EQ(guest->RenderGameObject()->parent()->name(), "Head");
  part->Release();
  // Releasing the host releases the object bound to it.
  EXPECT_FALSE(guest->IsRunning());
  EXPECT_EQ(world.log.Errors(), "");
}

}  // namespace

TEST(MountPoints, BonesAreFoundAtAnyDepthAndPointsCanBeBuiltIntoAModel) {
  TestWorld<> world;
  MountPointManager& manager = MountPointManager::Instance();
  const auto root = New<Node>("Body");
  const auto spine = New<Node>("Spine", *root), hand = New<Node>("Hand", *spine);
  const auto arm = New<Node>("Arm", *root), tip = New<Node>("Hand", *arm);
  spine->set_localPosition({0.f, 1.f, 0.f});
  hand->set_localPosition({2.f, 0.f, 0.f});
  EXPECT_EQ(manager.FindChildTransform(root, ""), root);
  EXPECT_EQ(manager.FindChildTransform(root, "Body"), root);
  EXPECT_EQ(manager.FindChildTransform(root, "Hand"), hand);  // depth first
  EXPECT_EQ(manager.FindChildTransform(root, "Arm/Hand"), tip);
  EXPECT_FALSE(manager.FindChildTransform(root, "Tail") || manager.FindChildTransform(nullptr, "Hand"));
  // Hand lies at (2, 1, 0), the sum of its own and the spine's offsets, and the call adds 1 in z.
  // For a missing bone the offset counts from the root.
  EXPECT_EQ(manager.GetPositionForGameObject(*root, "Hand", 0.f, 0.f, 1.f), Vector3(2.f, 1.f, 1.f));
  EXPECT_EQ(manager.GetPositionForGameObject(*root, "Tail", 0.f, 0.f, 1.f), Vector3(0.f, 0.f, 1.f));

  const auto item = [](const std::string& name, const std::string& parent) {
    return "_#_\r\nFalse\t" + name + "\t" + parent + "\tTrue\t0\t3\t0\t0\t0\t0\t";
  };
  manager.LoadMountPointData("models/robe.ab" + item("flag", "Hand") + item("loose", "") + item("lost", "Tail") +
                             item("Spine", "Hand"));
  // The flag lands at (2, 1, 0) plus 3 upwards, or (2, 4, 0). An empty parent name means the root,
  // and an unknown one makes no node.
  manager.SetObjectMountPoint2(root, "robe");
  const Ref<Node> flag = manager.FindChildTransform(root, "flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->parent(), hand);
  EXPECT_EQ(flag->position(), Vector3(2.f, 4.f, 0.f));
  EXPECT_EQ(manager.FindChildTransform(root, "loose")->parent(), root);
  EXPECT_FALSE(manager.FindChildTransform(root, "lost"));
  // Hand lies below Spine, so moving Spine under Hand would close a loop. The bone keeps its
  // single child.
  EXPECT_EQ(spine->childCount(), 1);

  const auto hero = world.AddCreature({});
  hero->LoadModel(TestModels::kHero);
  world.AwaitBody(*hero, TestModels::kHero);
  const auto cape = New<Node>("cape"), ring = New<Node>("ring"), torch = New<Node>("torch");
  // The second name wins if it is found; a missing or empty one leaves the node on the first.
  manager.BindTo2(cape, hero, "Hips", "Head", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
  manager.BindTo2(ring, hero, "Hips", "Tail", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
  manager.BindTo2(torch, hero, "Hand", "", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(cape->parent()->name(), "Head");
  EXPECT_EQ(ring->parent()->name(), "Hips");
  EXPECT_EQ(torch->parent()->name(), "Hand");
}

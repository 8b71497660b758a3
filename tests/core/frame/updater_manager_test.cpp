/*
 * Checks the driver that runs registered actions in a frame: FrameBegin, the updaters, the late
 * updaters, then FrameEnd. Actions made by Mark add a letter to `ran`, so the string from RunFrame
 * is the order in which that frame's actions ran. The last test does without the fixture, because
 * it starts several engine runs in turn to see standing steps pass from one driver to the next.
 */
#include "core/frame/updater_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/logic_base_global.h"
#include "engine/scene/scene.h"
#include "support/core_services.h"

namespace {

class FrameDriver : public testing::Test {
 protected:
  // These hooks are static and hold lambdas that capture the fixture, so they must not outlive it.
  ~FrameDriver() override { UpdaterManager::FrameBegin = UpdaterManager::FrameEnd = nullptr; }

  Action Mark(char letter) {
    return [this, letter] { ran += letter; };
  }
  std::string RunFrame() {
    ran.clear();
    core.RunFrames();
    return ran;
  }

  // Declared before `core` and so destroyed after it: actions still registered there can write to
  // it until the end.
  std::string ran;
  CoreServices core;
  Ref<UpdaterManager> driver = UpdaterManager::Instance();
};

TEST_F(FrameDriver, AnActionKeepsItsPlace) {
  const Action a = Mark('a');
  UpdaterManager::FrameBegin = Mark('<');
  UpdaterManager::FrameEnd = Mark('>');
  LogicBaseGlobal::RegisterLateUpdate(Mark('z'), "z");
  CoreGlobal::RegisterUpdate(a, "a");
  CoreGlobal::RegisterUpdate(Mark('b'), "b");
  // Registering the same Action again neither adds a run nor moves it: a, b, a gives "ab". The
  // null action is ignored, and z, though registered first, runs in the later pass.
  CoreGlobal::RegisterUpdate(a, "again");
  CoreGlobal::RegisterUpdate(nullptr, "nothing");
  EXPECT_EQ(RunFrame(), "<abz>");

  driver->UnregisetrUpdater(a);
  EXPECT_EQ(RunFrame(), "<bz>");
  // The action returns to its old place before b and not to the end, and the order also survives
  // the change of scene.
  driver->RegisterUpdater(a, "a");
  Engine::Scenes::Replace("Next");
  EXPECT_EQ(RunFrame(), "<abz>");
}

TEST_F(FrameDriver, WhatAPassRegistersRunsFromTheNextFrame) {
  driver->RegisterUpdater(
      [this] {
        for (int i = 0; i < 20; ++i) driver->RegisterUpdater(Mark('n'), "new");
        ran += 'a';
      },
      "a");
  EXPECT_EQ(RunFrame(), "a");
  // The second frame runs the 20 actions added in the first. The 20 it adds in turn wait for the
  // third.
  EXPECT_EQ(RunFrame(), "a" + std::string(20, 'n'));
}

TEST_F(FrameDriver, AnExceptionEndsOnlyThatPass) {
  bool fail = true;
  driver->RegisterUpdater(
      [&] {
        if (fail) throw Error("broken step");
      },
      "a");
  driver->RegisterUpdater(Mark('b'), "b");
  driver->RegisterLateUpdater(Mark('z'), "z");
  // The throw skips b, which comes later in the same pass, but the late pass still runs. The
  // failing action stays registered, so it runs again once `fail` is cleared.
  EXPECT_EQ(RunFrame(), "z");
  EXPECT_EQ(core.log.Count("broken step"), 1);
  fail = false;
  EXPECT_EQ(RunFrame(), "bz");
}

TEST_F(FrameDriver, TheHostTakesASecondComponentOnlyWhenNotAskedToCheck) {
  const Type& type = TypeOf<UpdaterManager>();
  // The driver is already on the host, so asking for the check refuses a second one. The removal
  // further down takes away one of the two and leaves one.
  EXPECT_FALSE(CoreGlobal::AddDontDestroyOnLoadScript(type, true));
  EXPECT_TRUE(CoreGlobal::AddDontDestroyOnLoadScript(type, false));
  const Ref<Engine::Node> host = &driver->node();
  EXPECT_EQ(host->GetComponents(type).size(), 2u);
  CoreGlobal::RemoveDontDestroyOnLoadScript(type);
  EXPECT_EQ(host->GetComponents(type).size(), 1u);
}

/// A manager that lives longer than the engine runs it is made in.
struct Standing final : Object {
  void Update() { ran += 'u'; }
  void LateUpdate() { ran += 'l'; }
  void Rejoined() { ran += 'r'; }
  std::string ran;
};

TEST(StandingSteps, JoinTheDriverOfEveryRunThatFollowsWhileTheirTargetLives) {
  auto standing = New<Standing>();
  {
    CoreServices first;
    UpdaterManager::RegisterStandingUpdater({standing.get(), &Standing::Update}, "standing",
                                            {standing.get(), &Standing::Rejoined});
    UpdaterManager::RegisterStandingLateUpdater({standing.get(), &Standing::LateUpdate}, "standing");
    first.RunFrames();
  }
  {
    CoreServices second;
    second.RunFrames(2);
    EXPECT_EQ(standing->ran, "ulrulul");
    UpdaterManager::Install();  // the same driver: nothing joins it twice
    second.RunFrames();
    EXPECT_EQ(standing->ran, "ulrululul");
  }
  // Drops the last owner. The steps registered for it must not join the third run's driver under
  // either tag.
  standing = nullptr;
  CoreServices third;
  EXPECT_EQ(std::ranges::count(UpdaterManager::Instance()->UpdaterTags(), "standing"), 0);
  EXPECT_EQ(std::ranges::count(UpdaterManager::Instance()->LateUpdaterTags(), "standing"), 0);
}

}  // namespace

/*
 * Tests the models shown inside the UI, from creation through the manager to their removal. A
 * model loads its body over several frames, stays hidden until that body is attached, then runs
 * its callback and moves to the UI layer. Removal is spread over frames too, so the tests step
 * frames one by one and look at flags, layers and the manager's list between them. The manager is
 * a singleton that the tests share.
 */
#include "ui/game/ui_animation_object.h"

#include <gtest/gtest.h>

#include "engine/render/renderer/renderer.h"
#include "logic/utility/layers.h"
#include "support/test_world.h"

namespace {

struct UIModels : testing::Test, TestWorld<> {
  // The world's log is a base member and still exists here, so every test also fails on an error
  // logged along the way.
  ~UIModels() override { EXPECT_EQ(log.Errors(), ""); }

  UIAnimationObjMgr& models = UIAnimationObjMgr::Instance();

  /// The layers of the model's renderers, as one when they agree, else -2.
  static int RendererLayer(UIAnimationObject& obj) {
    // -1 stands for no renderer seen yet. Layers 5, 5 give 5, while 5, 5, 6 give -2, which then
    // stays, since no later layer equals it.
    int layer = -1;
    for (const auto& renderer : obj.RenderGameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
      const int own = renderer->node().layer();
      layer = layer == -1 || layer == own ? own : -2;
    }
    return layer;
  }
  bool Listed(const Ref<UIAnimationObject>& obj) const {
    return std::ranges::find(models.objects(), obj) != models.objects().end();
  }
};

TEST_F(UIModels, AModelStaysHiddenUntilAttachedThenCallsBackOnceAndShowsOnTheUILayer) {
  std::vector<std::string> calls;
  const UIAnimationObject::CreateUIAnimationCallBack callback = [&](const Any& parem,
                                                                    const Ref<UIAnimationObject>& obj) {
    calls.push_back(parem.text() + " " + obj->MData().ResPath());
  };
  // The body cannot be attached before a frame runs, so the second path below replaces the first
  // while it is still pending, and the callback reports only the giant.
  const Ref<UIAnimationObject> obj = models.CreateObjectByPath(TestModels::kHero, callback, Any("first"));
  EXPECT_EQ(obj->ClassType(), ELogicalClass::UIObject);
  EXPECT_FALSE(obj->Visible());
  // A new path with a callback but no parameter keeps the parameter given before.
  obj->PostCreate(nullptr, TestModels::kGiant, callback);
  EXPECT_EQ(obj->m_ModelPath, TestModels::kGiant);
  AwaitBody(*obj, TestModels::kGiant);
  RunFrames(3);

  EXPECT_EQ(calls, std::vector<std::string>{std::string("first ") + TestModels::kGiant});
  EXPECT_FALSE(obj->m_CreateUIAnimationCallBack);
  EXPECT_TRUE(obj->Visible());
  // Visible is the model's own flag and activeSelf the node's state; both must have followed the
  // attachment.
  EXPECT_TRUE(obj->RenderGameObject()->activeSelf());
  const int uiScene = ELayerName::GetLayerByName(ELayerName::UIScene);
  EXPECT_EQ(obj->Layer(), uiScene);
  EXPECT_EQ(RendererLayer(*obj), uiScene);

  // This load gives no callback, so a second entry in calls could only come from the old one.
  obj->PostCreate(nullptr, TestModels::kHero);
  AwaitBody(*obj, TestModels::kHero);
  EXPECT_EQ(calls.size(), 1u) << "the callback was one shot";
}

TEST_F(UIModels, ACallbackThatReleasesItsModelLeavesItReleasedAndOffTheUILayer) {
  models.set_CreateImmd(true);
  // The callback removes the model from inside its own creation, so the steps that normally follow
  // the callback must notice the release.
  const Ref<UIAnimationObject> obj = models.CreateObjectByPath(
      TestModels::kHero, [this](const Any&, const Ref<UIAnimationObject>& created) { models.RemoveObject(created); });
  RunUntil([&] { return obj->State() != ModelObjectState::Running; }, 10.f);
  EXPECT_EQ(obj->State(), ModelObjectState::Destory);
  ASSERT_TRUE(obj->RenderGameObject());
  EXPECT_FALSE(obj->RenderGameObject()->activeSelf());
  // The layer is still the one from before the callback: a released model is not moved to the UI
  // layer.
  EXPECT_EQ(obj->Layer(), ELayerName::GetLayerByName(ELayerName::JueSe));
}

TEST_F(UIModels, ARemovedModelIsSkippedTheNextFrameAndDestroyedTheOneAfter) {
  const Ref<UIAnimationObject> kept = models.CreateObjectByPath(TestModels::kHero);
  const Ref<UIAnimationObject> removed = models.CreateObjectByPath(TestModels::kHero);
  AwaitBody(*removed, TestModels::kHero);
  const Ref<Engine::Node> light = removed->UIModelLight();
  // Asking again returns the same light and does not create another.
  EXPECT_EQ(removed->UIModelLight(), light);

  kept->SetPosition({1.f, 2.f, 3.f});
  // Repeating the point before an update must not clear the pending flag that the first call set.
  kept->SetPosition({1.f, 2.f, 3.f});
  EXPECT_TRUE(kept->needChangePos());
  // The node moves at once; the flag only waits for the next update to clear it.
  EXPECT_EQ(kept->RenderGameObject()->localPosition(), Vector3(1.f, 2.f, 3.f));
  RunFrames();
  EXPECT_FALSE(kept->needChangePos());
  kept->SetPosition({1.f, 2.f, 3.f});
  EXPECT_FALSE(kept->needChangePos()) << "the same point is no change";

  models.RemoveObject(removed);
  EXPECT_FALSE(light) << "the light goes at once";
  removed->SetPosition({5.f, 0.f, 0.f});  // an update would clear this
  RunFrames();
  // The flag is still set, so this frame did not update the removed model, although the list still
  // holds it.
  EXPECT_TRUE(removed->needChangePos());
  EXPECT_TRUE(Listed(removed));
  RunFrames();
  EXPECT_FALSE(Listed(removed));
  // Only the second frame takes the model out of the list and resets its state from destroyed to
  // none.
  EXPECT_EQ(removed->State(), ModelObjectState::None);
  EXPECT_TRUE(Listed(kept));
  models.RemoveObject(removed);  // twice does nothing
}

TEST_F(UIModels, ANoPoolArgumentKeepsAModelOutOfThePool) {
  models.set_CanPool(true);
  EXPECT_TRUE(models.CreateObjectByPath(TestModels::kHero)->MData().bCanPool());
  // The fourth argument overrides the manager's pool setting for this one model, while the third
  // is the callback's parameter and stays empty.
  EXPECT_FALSE(models.CreateObjectByPath(TestModels::kHero, {}, {}, Any(true))->MData().bCanPool());
  models.set_CanPool(false);
  EXPECT_FALSE(models.CreateObjectByPath(TestModels::kHero)->MData().bCanPool());
  RunFrames();
}

}  // namespace

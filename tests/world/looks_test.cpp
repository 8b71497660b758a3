/*
 * Checks how shadows, highlights and fades change the look of spawned characters. Each test spawns
 * its roles through the realm, drives a shared singleton (the shadow manager or the material
 * controller), then reads the outcome back from the role's components, its material or its
 * property block. The fixture's destructor adds a last check to each test: an error left in the
 * log fails it even when its own expectations held.
 */
#include <gtest/gtest.h>

#include "effect/material/slot_block.h"
#include "effect/shadow/shadow_projector_controller.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/renderer/renderer.h"
#include "support/test_realm.h"
#include "world/look/material_controller.h"
#include "world/look/shadow_manager.h"

namespace {

using namespace Engine;
using Message = ELogicalMessageType;

class Looks : public testing::Test, public TestRealm {
 protected:
  ~Looks() override { EXPECT_EQ(log.Errors(), ""); }

  // True only if the global blob switch, the component and the component's own flag all agree; a
  // body without the component counts as having no blob.
  static bool HasBlob(const Ref<RoleObject>& role) {
    const auto blob = role->MainBody()->GetComponent<BlobShadow>();
    return BlobShadows::enabled() && blob && blob->enabled();
  }
  static Ref<Renderer> Skin(const Ref<SceneObject>& object) {
    return object->MainBody()->GetComponentInChildren<Renderer>();
  }
};

TEST_F(Looks, ShadowLevelsGiveASilhouetteBlobsOrNothingAndBack) {
  ShadowManager& shadows = ShadowManager::Instance();
  shadows.init();
  const auto hero = SpawnPlayer(true, At(50, 50));
  const auto npc = SpawnNpc(At(52, 50));
  npc->shadowType = 2;
  LogicalMessageNotify::Instance().Notify(Message::CreatePlayer, hero);
  LogicalMessageNotify::Instance().Notify(Message::CreateNPCOrMonster, npc);
  shadows.Open(nullptr);
  const auto& silhouette = ShadowProjectorController::Instance();

  struct Expected {
    int level;
    bool silhouette, heroBlob, npcBlob;
  };
  // The levels run 2, 1, 0, 2, 1, so both blob states are also checked after everything was off.
  // Ending on 1 matters: both roles then have a blob, which the isStatic checks below dereference.
  for (const Expected& expected :
       {Expected{2, true, false, true}, Expected{1, false, true, true}, Expected{0, false, false, false},
        Expected{2, true, false, true}, Expected{1, false, true, true}}) {
    shadows.SetLevel(expected.level);
    RunFrames();
    EXPECT_EQ(silhouette.IsActive(), expected.silhouette) << expected.level;
    EXPECT_EQ(HasBlob(hero), expected.heroBlob) << expected.level;
    EXPECT_EQ(HasBlob(npc), expected.npcBlob) << expected.level;
  }
  EXPECT_TRUE(npc->MainBody()->GetComponent<BlobShadow>()->isStatic);
  EXPECT_FALSE(hero->MainBody()->GetComponent<BlobShadow>()->isStatic);
}

TEST_F(Looks, HighlightsMultiplyAndAreUndoneTogether) {
  MaterialController& looks = MaterialController::Instance();
  const auto npc = SpawnNpc(At(50, 50));
  const auto material = Skin(npc)->materials()[0];
  const int id = looks.GetMaterialColorId(material);
  ASSERT_NE(id, 0);
  const Vector4 first = material->GetVector(id);
  // Rates multiply, while zero and negative ones are ignored: 2 * 1.5 = 3. One reset then returns
  // to 1, however many calls came before.
  looks.SetObjectLuminance(npc, 2.f);
  looks.SetObjectLuminance(npc, 0.f);
  looks.SetObjectLuminance(npc, -1.f);
  looks.SetObjectLuminance(npc, 1.5f);
  EXPECT_FLOAT_EQ(npc->fHighLightRate, 3.f);
  EXPECT_NEAR(material->GetVector(id).x, first.x * 3.f, 1e-5f);
  looks.SetObjectLuminanceNormal(npc);
  EXPECT_FLOAT_EQ(npc->fHighLightRate, 1.f);
  EXPECT_NEAR(material->GetVector(id).x, first.x, 1e-5f);
}

TEST_F(Looks, AFadeAndAnotherBlockValueLeaveEachOtherAlone) {
  MaterialController& looks = MaterialController::Instance();
  const auto npc = SpawnNpc(At(50, 50));
  const auto skin = Skin(npc);
  looks.SetObjectAlpha(npc, 0.5f);
  // Written after the fade into the same slot's block, so the fade's colour must survive this
  // edit.
  EditSlotBlock(*skin, 0, [](MaterialPropertyBlock& block) { block.SetFloat("_RimLight_power", 2.f); });
  MaterialPropertyBlock block;
  skin->GetPropertyBlock(block, 0);
  // Filled in by GetMaterialColor and used below to look up the colour in both blocks.
  int id = -1;
  const float alpha = looks.GetMaterialColor(skin->sharedMaterials()[0], id).a;
  EXPECT_FLOAT_EQ(block.GetColor(id).a, alpha * 0.5f);

  // Takes out the fade alone: the rim value stays 2, and the colour entry reads as zero.
  looks.ClearPropertyBlock(skin);
  MaterialPropertyBlock after;
  skin->GetPropertyBlock(after, 0);
  EXPECT_FLOAT_EQ(after.GetFloat("_RimLight_power"), 2.f);
  EXPECT_EQ(after.GetVector(id), Vector4::zero) << "the fade is gone";
}

}  // namespace

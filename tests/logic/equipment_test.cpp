/*
 * Dresses characters with weapons and other parts, and checks how the parts follow bones, clips,
 * body swaps, material changes and merging into one mesh. Parts are put on through one helper and
 * load over later frames, so most tests wait for a part's body before they look at it. Bodies and
 * parts come from pools, and several tests deliberately get a used object back to see what its
 * last user left on it. The merging tests draw offscreen and compare draw counts and pictures.
 */
#include <gtest/gtest.h>

#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "logic/material/model_material_component.h"
#include "logic/part/exchange_part_component.h"
#include "logic/part/part_bake_atals_util.h"
#include "logic/part/part_combine.h"
#include "support/test_stage.h"
#include "support/test_world.h"

using namespace Engine;

namespace {

Ref<ExchangePartObject> PutOn(CreatureObject& wearer, const std::string& name, const std::string& model,
                              const std::string& bone, const Vector3& offset = {}) {
  return wearer.GetOrAddComponent<ExchangePartComponent>()->Exchangepart(name, EChangePartType::mountPoint, model, bone,
                                                                         1.f, offset, {}, true, false);
}

Ref<Renderer> RendererOf(const ModelObject& object) { return object.MainBody()->GetComponentInChildren<Renderer>(); }
Vector3 HandOf(const ModelObject& object) { return object.MainBody()->FindInTree("Hand")->position(); }

TEST(Equipment, AWeaponFollowsTheHandAndSurvivesABodySwap) {
  TestWorld<> world;
  const auto hero = world.AddCreature({5.f, 2.f, 0.f});
  // The wearer has no body yet, so there is no bone to attach to. The part must wait and find its
  // place when a body comes.
  const auto sword = PutOn(*hero, "weapon", TestModels::kSword, "Hand");
  world.AwaitBody(*sword, TestModels::kSword);
  hero->PlayAnimation("move", 0.f, WrapMode::Loop, false);

  // The list begins with the first load and then swaps the body twice, while the same sword stays
  // on.
  for (const char* body : {TestModels::kHero, TestModels::kGiant, TestModels::kAnimatorHero}) {
    hero->LoadModel(body);
    world.AwaitBody(*hero, body);
    const Vector3 before = sword->MainBody()->position();
    world.RunFrames(3);
    EXPECT_TRUE(sword->MainBody()->activeInHierarchy()) << body;
    // The move clip moves the hand, so a sword left behind would show an unchanged position. The
    // next check ties it to the hand itself.
    EXPECT_NE(sword->MainBody()->position(), before);
    EXPECT_EQ(sword->MainBody()->position(), HandOf(*hero));
    EXPECT_EQ(sword->RenderGameObject()->localScale(), Vector3::one);
  }
  hero->Release();
  // Releasing the wearer releases what it wears.
  EXPECT_EQ(sword->State(), ModelObjectState::Destory);
  EXPECT_EQ(world.log.Errors(), "");
}

TEST(Equipment, AnAnimatedPartKeepsInStepAlsoOverABodySwap) {
  TestWorld<> world;
  world.Spawn(TestModels::kGiant)->Release();  // so that the swap below takes no time
  const auto hero = world.Spawn();
  hero->PlayAnimation("move", 0.f, WrapMode::Loop, false);
  const auto twin = PutOn(*hero, "twin", TestModels::kHero, "Head");
  world.AwaitBody(*twin, TestModels::kHero);
  // Wearer and part have a clip player each, so being in step means that both states show the same
  // time.
  const auto timeOf = [](const Ref<ClipPlayer>& player) { return player->GetState("move")->time(); };

  hero->AnimComp()->SetPlayAnimationSpeed(0.5f);
  world.RunFrames(8);
  const float before = timeOf(hero->GetAnimation());
  EXPECT_NEAR(timeOf(twin->ani), before, 1e-4f);

  hero->LoadModel(TestModels::kGiant);
  world.RunFrames(8);
  // Eight frames at half speed add 0.125 s, so a frame is 1/32 s. The clip carries on from its
  // time before the swap instead of starting over, for the wearer and for the part.
  EXPECT_NEAR(timeOf(hero->GetAnimation()), before + 0.125f, 1e-4f);
  EXPECT_NEAR(timeOf(twin->ani), before + 0.125f, 1e-4f);

  hero->PlayAnimation("sit", 0.f, WrapMode::Loop, false);
  EXPECT_TRUE(twin->ani->IsPlaying("sit"));
}

TEST(Equipment, APartHasItsWearersSpeedInEveryClipAndNotThatOfTheLastOne) {
  TestWorld<> world;
  const auto hero = world.Spawn();
  hero->GetOrAddComponent<ExchangePartComponent>();
  // Set before the part exists, so the part has to take it over on joining. It must also apply to
  // a clip that is started later, as sit is here.
  hero->AnimComp()->SetPlayAnimationSpeed(0.5f);
  world.RunFrames();
  const auto twin = PutOn(*hero, "twin", TestModels::kHero, "Head");
  world.AwaitBody(*twin, TestModels::kHero);
  hero->PlayAnimation("sit", 0.f, WrapMode::Loop, false);
  const Ref<ClipState> sit = twin->ani->GetState("sit");
  EXPECT_EQ(sit->speed(), 0.5f);

  // Leaves the twin with a clip playing backwards just before it goes back to the pool.
  hero->PlayBackAnimation("move", 0.f, WrapMode::Loop, false);
  hero->GetComponent<ExchangePartComponent>()->clearPart("twin");
  const auto reused = PutOn(*world.Spawn(TestModels::kGiant), "twin", TestModels::kHero, "Head");
  // Set before the body arrives, so the new wearer's speed does not cover up one left from the
  // last use.
  reused->isMatchMain = false;
  world.AwaitBody(*reused, TestModels::kHero);
  // The check of the speed means something only if this is the very state that was slowed before.
  ASSERT_EQ(reused->ani->GetState("sit"), sit);
  EXPECT_EQ(sit->speed(), 1.f);
}

TEST(Equipment, ASwapToABodyThatCannotAnimateKeepsTheParts) {
  TestWorld<> world;
  const auto hero = world.Spawn();
  hero->PlayAnimation("move", 0.f, WrapMode::Loop, false);
  const auto sword = PutOn(*hero, "weapon", TestModels::kSword, "Hand");
  world.AwaitBody(*sword, TestModels::kSword);
  hero->LoadModel(TestModels::kShield);
  world.AwaitBody(*hero, TestModels::kShield);
  world.RunFrames(2);
  // The new body cannot play the wearer's clip, yet the sword must be in place and visible, with
  // no error logged.
  EXPECT_TRUE(sword->isSetSucc && sword->MainBody()->activeInHierarchy());
  EXPECT_EQ(world.log.Errors(), "");
}

TEST(Equipment, LoadsAreSpreadAndReleasedPartsAreForgotten) {
  TestWorld<> world;
  const auto hero = world.Spawn();
  std::vector<Ref<ExchangePartObject>> parts;
  for (int i = 0; i < 6; ++i) parts.push_back(PutOn(*hero, std::to_string(i), TestModels::kSword, "Hand"));
  world.RunFrames();
  // One frame gets past index 4 but not past index 5, so the loads of six parts do not start
  // together.
  EXPECT_FALSE(parts[4]->runLoad());
  EXPECT_TRUE(parts[5]->runLoad());

  const auto equipment = hero->GetComponent<ExchangePartComponent>();
  // Two ways for a part to leave: it is released directly, or the component is told to clear it.
  // The component must forget it in both.
  parts[0]->Release();
  equipment->clearPart(parts[1]);
  EXPECT_FALSE(equipment->GetPartByName("0") || equipment->GetPartByName("1"));
  world.RunFrames(2);
  // The pool hands the cleared part to another wearer. The release of its former wearer must then
  // leave it running, which fails if the old component still holds it.
  EXPECT_EQ(PutOn(*world.Spawn(), "other", TestModels::kShield, "Hand"), parts[1]);
  hero->Release();
  EXPECT_TRUE(parts[1]->IsRunning());
  EXPECT_EQ(world.log.Errors(), "");
}

TEST(ModelMaterials, ExtraMaterialsLeaveNoTraceOnWhatIsPooled) {
  TestWorld<> world;
  const auto hero = world.AddCreature();
  const auto materials = hero->ModelMaterialComp();
  const auto sword = PutOn(*hero, "weapon", TestModels::kSword, "Hand");
  const auto shield = PutOn(*hero, "shield", TestModels::kShield, "Head");
  world.AwaitBody(*sword, TestModels::kSword);
  world.AwaitBody(*shield, TestModels::kShield);
  // Taken before an extra material is added, as the state to which the sword's renderer must
  // return.
  const std::vector shared = RendererOf(*sword)->sharedMaterials();
  hero->LoadModel(TestModels::kHero);
  world.AwaitBody(*hero, TestModels::kHero);

  const auto front = TestStage::MakeMaterial(Color::white), back = TestStage::MakeMaterial(Color::black);
  const auto cover = [&] {
    for (const auto& [renderer, own] : materials->OrignalMatData()->items()) {
      materials->AddMaterial(renderer, "flash", back, false);
      // The flag decides the end of the list: true puts glow in front, false puts flash behind. A
      // renderer with one material of its own ends up with front, own, back.
      materials->AddMaterial(renderer, "glow", front, true);
    }
    materials->RefreshMaterials();
  };
  cover();
  // Held here so that the renderers can still be inspected after their bodies have left the hero.
  const std::array renderers{RendererOf(*hero), RendererOf(*sword), RendererOf(*shield)};
  for (const auto& renderer : renderers) {
    const std::vector list = renderer->sharedMaterials();
    EXPECT_TRUE(list.size() == 3 && list[0] == front && list[2] == back);
  }

  // One part is taken off, one gets another model, and the body is swapped.
  hero->GetComponent<ExchangePartComponent>()->clearPart("weapon");
  const auto other = world.Spawn(TestModels::kAnimatorHero);
  const auto reused = PutOn(*other, "weapon", TestModels::kSword, "Hand");
  world.AwaitBody(*reused, TestModels::kSword);
  // Makes sure that the other wearer got the very renderer that carried the extras.
  ASSERT_EQ(RendererOf(*reused), renderers[1]);
  PutOn(*hero, "shield", TestModels::kSword, "Head");
  hero->LoadModel(TestModels::kGiant);
  world.AwaitBody(*shield, TestModels::kSword);
  world.AwaitBody(*hero, TestModels::kGiant);

  cover();
  // Only the new body and the shield part's new model count now; the body and models that were
  // taken off must be gone from the table.
  EXPECT_EQ(materials->OrignalMatData()->Count(), 2);
  EXPECT_EQ(RendererOf(*shield)->sharedMaterials().size(), 3u);
  EXPECT_EQ(renderers[1]->sharedMaterials(), shared);
  // The renderers that left are back to their own single material, although the second cover has
  // run since.
  for (const auto& renderer : renderers) EXPECT_EQ(renderer->sharedMaterials().size(), 1u);

  materials->RemoveMaterial(RendererOf(*shield), "glow");
  materials->RefreshMaterials();
  // The part's own material and flash remain.
  EXPECT_EQ(RendererOf(*shield)->sharedMaterials().size(), 2u);
}

class Merging : public testing::Test, public TestWorld<> {
 protected:
  static constexpr int kSide = 96;

  Merging() : TestWorld({}, Options::Display::Offscreen, kSide, kSide) { TestStage::AddCamera(); }
  /// The merge settings are the whole process's.
  ~Merging() override {
    // Put back whatever the test did, or later tests would merge as well.
    PartCombine::ENABLE_COMBINE_PART = m_enabled;
    PartCombine::CombineMainTexWidth = m_mainTexWidth;
  }

  /// Turned, scaled and in mid-stride, with a sword in the hand and a shield over the head.
  Ref<CreatureObject> Dress() {
    const auto hero = Spawn(TestModels::kHero, {0.5f, -2.f, 0.f});
    hero->AddModelMaterialComponent();
    hero->SetYAngle(30.f);
    hero->SetScale(Vector3::one * 1.5f);
    AwaitBody(*PutOn(*hero, "weapon", TestModels::kSword, "Hand", {0.f, 0.4f, 0.f}), TestModels::kSword);
    AwaitBody(*PutOn(*hero, "shield", TestModels::kShield, "Head", {0.f, 0.4f, 0.f}), TestModels::kShield);
    RunFrames(2);
    hero->PlayAnimation("move", 0.f, WrapMode::Loop, false);
    // The number of frames is fixed, so two dressed characters stand in the same pose and their
    // pictures can be compared.
    RunFrames(16);
    return hero;
  }

  /// Each pixel as the nearest corner of the colour cube.
  static std::vector<int> Picture() {
    std::vector<int> pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
      const Color color = Graphics::screen().ReadPixel(i % kSide, i / kSide);
      // Red counts 1, green 2 and blue 4, so pure red gives 1 and yellow 3. The threshold at one
      // half hides small differences in shade.
      pixels.push_back((color.r > 0.5f) + 2 * (color.g > 0.5f) + 4 * (color.b > 0.5f));
    }
    return pixels;
  }

 private:
  const bool m_enabled = PartCombine::ENABLE_COMBINE_PART;
  const int m_mainTexWidth = PartCombine::CombineMainTexWidth;
};

TEST_F(Merging, TheDressedCharacterIsOneDrawAndLooksTheSame) {
  RunFrames();
  // Draws made without a character, so that the counts below measure only what a character adds.
  const int background = RenderStats::drawCalls();
  const auto plain = Dress();
  const std::vector<int> expected = Picture();
  EXPECT_EQ(RenderStats::drawCalls(), background + 3);
  // Pure red, green and blue must be well in view. A piece that is hidden or missing could
  // otherwise be lost in the merge without changing the picture.
  for (const int color : {1, 2, 4}) ASSERT_GT(std::ranges::count(expected, color), 20);
  // Must go before the second character comes, or both would be drawn and counted.
  plain->Release();

  PartCombine::ENABLE_COMBINE_PART = true;
  const auto merged = Dress();
  EXPECT_EQ(RenderStats::drawCalls(), background + 1);
  const std::vector<int> seen = Picture();
  int differing = 0;
  for (size_t i = 0; i < seen.size(); ++i) differing += seen[i] != expected[i];
  // At most 8 of the 96 x 96 pixels may differ, which leaves room for rounding at edges.
  EXPECT_LE(differing, 8);

  merged->GetComponent<ExchangePartComponent>()->clearPart("shield");
  RunFrames(2);
  EXPECT_EQ(RenderStats::drawCalls(), background + 1);
  // Blue was the shield's colour. The rest stays one draw, so the merged mesh follows a part that
  // is taken off.
  EXPECT_EQ(std::ranges::count(Picture(), 4), 0);

  merged->Release();
  PartCombine::ENABLE_COMBINE_PART = false;
  Dress();
  // With merging off again the match is exact: pieces that were switched off for the merge must
  // not stay off in the pool.
  EXPECT_EQ(Picture(), expected) << "the pooled bodies draw again";
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(Merging, AFailureSwitchesEveryPieceBackOn) {
  RunFrames();
  const int background = RenderStats::drawCalls();
  PartCombine::ENABLE_COMBINE_PART = true;
  // A negative texture width makes the merge fail. The three pieces must then be drawn one by one,
  // not left switched off.
  PartCombine::CombineMainTexWidth = -1;
  Dress();
  EXPECT_EQ(RenderStats::drawCalls(), background + 3);
}

TEST(PartBakeAtalsUtil, ScalesAndChecksItsBlocks) {
  using Logic::Component::PartBakeAtalsUtil;
  const std::vector block(4, Color::white);
  const std::vector scaled = PartBakeAtalsUtil::ScaledPixels(block, 2, 2, 4, 4);
  EXPECT_EQ(scaled[5].r, 1.f);
  // Pixel (3, 0) falls at 1.5 in the source, halfway between the last white pixel and nothing,
  // hence 0.5. Pixel (3, 3) does so in both directions, 0.5 x 0.5 = 0.25, while (1, 1) lies fully
  // inside.
  EXPECT_EQ(scaled[3].r, 0.5f);
  EXPECT_EQ(scaled[15].r, 0.25f);
  // A block of 3 x 2 needs six pixels and only four are given.
  EXPECT_THROW(PartBakeAtalsUtil::ScaledPixels(block, 3, 2, 4, 4), OutOfRange);

  const auto texture = New<Texture2D>(4, 4);
  PartBakeAtalsUtil::Fill(*texture, Color::red);
  // The block lands on columns 2 to 3 and rows 1 to 2: (3, 2) is its far corner, and (1, 2) lies
  // just outside.
  PartBakeAtalsUtil::CopyFrom(*texture, block, 2, 1, 0, 0, 2, 2);
  EXPECT_EQ(texture->GetPixel(3, 2), Color::white);
  EXPECT_EQ(texture->GetPixel(1, 2), Color::red);
  // Starting at column 3, a block two wide would run past the texture's four columns.
  EXPECT_THROW(PartBakeAtalsUtil::CopyFrom(*texture, block, 3, 0, 0, 0, 2, 2), OutOfRange);
}

}  // namespace

// The shadow levels as a frame shows them. With WAYFARER_SCREENSHOTS set to a folder, pictures are saved there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/message/logical_message_notify.h"
#include "engine/render/pipeline/graphics.h"
#include "support/test_effects.h"
#include "world/look/shadow_manager.h"
#include "world/objects/logic_object_manager.h"

namespace {

using namespace Engine;

const char* ShotFolder() { return std::getenv("WAYFARER_SCREENSHOTS"); }

/// The local player on the left and an NPC on the right, seen from above and in front, in the light of a sun.
class Shadows : public testing::Test, public EffectWorld {
 protected:
  Shadows() : EffectWorld(Options::Display::Offscreen, 640, 400) {}

  void SetUp() override {
    ShadowManager& shadows = ShadowManager::Instance();
    shadows.SetProjetorMat(New<Material>(Shader::Find("Shadow/Projector")));
    shadows.SetLevel(ShadowManager::NONE);
    LogicObjectManager& objects = LogicObjectManager::Instance();
    hero = objects.CreatePlayer(1, 1, true, TestModels::kHero, true);
    npc = objects.CreateNPC(2, 2, TestModels::kHero, true);
    hero->SetPosition(At(-1.5f, 0.f, 0.f));
    npc->SetPosition(At(1.5f, 0.f, 0.f));
    AwaitBody(*hero, TestModels::kHero);
    AwaitBody(*npc, TestModels::kHero);
    // As the scripts announce them.
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::CreatePlayer, hero);
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::CreateNPCOrMonster, npc);
    shadows.Open(nullptr);
    Look(At(0.f, 5.f, -6.f), At(0.f, 0.f, 0.f));
    RunSeconds(2.f);  // the player's camera settles
    bare = Take("bare");
  }
  ~Shadows() override { EXPECT_EQ(log.Errors(), ""); }

  static std::vector<Color32> Take(const std::string& name) {
    if (ShotFolder() && !name.empty()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), name));
    RenderTexture& screen = Graphics::screen();
    return screen.ReadPixels({0, 0, screen.width(), screen.height()});
  }

  /// The pixels round a point on the floor that show the floor darker than at level 0, within `radius` pixels across
  /// and up or down; animated parts of the bodies are not the floor.
  int Darkened(const std::vector<Color32>& now, const Vector3& point, int radius) const {
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    const int width = Graphics::screen().width(), height = Graphics::screen().height();
    const int centreX = Math::FloorToInt(pixel.x), centreY = Math::FloorToInt(pixel.y);
    int count = 0;
    for (int y = std::max(0, centreY - radius); y <= std::min(height - 1, centreY + radius); ++y) {
      for (int x = std::max(0, centreX - radius); x <= std::min(width - 1, centreX + radius); ++x) {
        const Color was(bare.at(y * width + x)), is(now.at(y * width + x));
        count += was.r < 0.5f && is.r < was.r - 0.02f && is.g < was.g - 0.04f && is.b < was.b - 0.02f;
      }
    }
    return count;
  }

  Ref<PlayerObject> hero;
  Ref<NpcObject> npc;
  std::vector<Color32> bare;
};

TEST_F(Shadows, LevelsTwoOneAndNoneGiveASilhouetteBlobsAndNothingAndBack) {
  ShadowManager& shadows = ShadowManager::Instance();
  // Where the silhouette of the player's waist falls, away from its feet; blobs lie at the feet.
  const Vector3 behindHero = At(-2.4f, 0.f, 0.4f);
  const Vector3 underHero = At(-1.5f, 0.f, 0.f), underNpc = At(1.5f, 0.f, 0.f);
  struct Expected {
    int level;
    bool silhouette, heroBlob, npcBlob;
  };
  for (const Expected& expected :
       {Expected{2, true, false, true}, Expected{1, false, true, true}, Expected{0, false, false, false},
        Expected{1, false, true, true}, Expected{2, true, false, true}, Expected{0, false, false, false}}) {
    shadows.SetLevel(expected.level);
    RunFrames(2);
    const auto now = Take(fmt::format("shadow_level_{}", expected.level));
    const int tail = Darkened(now, behindHero, 12), feet = Darkened(now, underHero, 12),
              npcs = Darkened(now, underNpc, 12);
    SCOPED_TRACE(
        fmt::format("level {}: {} pixels darkened where the silhouette falls, {} at the player's feet, {} at "
                    "the NPC's",
                    expected.level, tail, feet, npcs));
    EXPECT_EQ(tail > 200, expected.silhouette);
    EXPECT_EQ(feet > 80, expected.heroBlob) << "the silhouette starts at the feet, but darkens less there";
    EXPECT_EQ(npcs > 80, expected.npcBlob);
    if (expected.level == 0) {
      EXPECT_EQ(Darkened(now, underHero, 1000), 0) << "nothing is left";
    }
  }
}

}  // namespace

// What the effects look like on real characters. With WAYFARER_SCREENSHOTS set to a folder, pictures are saved there.

#include <cstdlib>

#include "effect/shadow/shadow_projector_controller.h"
#include "effect_test.h"
#include "engine/animation/clip_player.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/pipeline/graphics.h"
#include "support/pictures.h"

namespace {

using namespace Engine;
using Picture = std::vector<Color32>;

const char* ShotFolder() { return std::getenv("WAYFARER_SCREENSHOTS"); }

// Checks pictures by comparing the last frame drawn with "before", the same scene without the
// effect. Helpers look at one point, around a point, or at one half of the screen: the left
// character stands in the left half and the other in the right, so one half can show an effect
// while the other shows that nobody else is touched. A test that changes the scene or the camera
// has to take "before" again.
class Looks : public EffectTest {
 protected:
  // One size whether pictures are saved or not, so that saving them changes nothing that is drawn or compared.
  Looks() : EffectTest(Options::Display::Offscreen, 640, 400) {}

  void SetUp() override {
    // Skipping here ends SetUp early and keeps the test body from running, so the tests may rely
    // on both characters being there.
    if (!Knight::IsPresent()) GTEST_SKIP() << Knight::kWhyAbsent;
    left = AddKnight("left", -2.f, 140.f);
    right = AddKnight("right", 2.f, 220.f);
    RunFrames(2);
    before = Take("");
  }

  /// It stands still, so that pictures can be compared.
  Ref<CreatureObject> AddKnight(const std::string& name, float x, float yaw) {
    const Ref<CreatureObject> knight = SpawnCharacter(name, At(x, 0.f, 0.f), TestEffects::kKnight);
    knight->SetYAngle(yaw);
    const auto player = knight->MainBody()->GetComponent<ClipPlayer>();
    player->Play("Idle");
    // One frame puts the body into its pose before the player is switched off, which then keeps it
    // there.
    RunFrames();
    player->set_enabled(false);
    return knight;
  }

  // Reads what was drawn last and draws nothing itself, so a change in the scene needs RunFrames
  // first. With an empty name no file is written, whatever the folder.
  static Picture Take(const std::string& name) {
    if (ShotFolder() && !name.empty()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), name));
    RenderTexture& screen = Graphics::screen();
    return screen.ReadPixels({0, 0, screen.width(), screen.height()});
  }

  /// How the last frame differs from `before` where a point is seen.
  Color ChangeAt(const Vector3& point) const {
    // The point must be in view, since its pixel is looked up in both pictures. Pixels lie row by
    // row, at y * width + x. The result is signed: a shadow gives negative values.
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    const int x = Math::FloorToInt(pixel.x), y = Math::FloorToInt(pixel.y);
    return Graphics::screen().ReadPixel(x, y) - before.at(y * Graphics::screen().width() + x);
  }
  // 0.02 is about 5 steps of 255 in a single channel, which leaves room for rounding.
  bool IsUnchangedAt(const Vector3& point) const { return Vector3(ChangeAt(point).ToVector4()).magnitude() < 0.02f; }
  /// Whether the change from `before` passes the test at some pixel within a few of where a point is seen: a flame
  /// burns white at its heart and red at its rim, so that one pixel says little.
  template <class Test>
  bool IsNear(const Vector3& point, Test test) const {
    const Picture now = Take("");
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    // At a width of 640 the reach is 16 pixels to each side, cut off at the borders of the screen.
    const int width = Graphics::screen().width(), height = Graphics::screen().height(), reach = width / 40;
    const int x0 = Math::FloorToInt(pixel.x), y0 = Math::FloorToInt(pixel.y);
    for (int y = std::max(0, y0 - reach); y <= std::min(height - 1, y0 + reach); ++y) {
      for (int x = std::max(0, x0 - reach); x <= std::min(width - 1, x0 + reach); ++x) {
        if (test(Color(now[y * width + x]) - before[y * width + x])) return true;
      }
    }
    return false;
  }

  /// The share of the left or the right half of the screen whose change passes the test.
  template <class Test>
  float Share(bool rightHalf, Test test) const {
    const Picture now = Take("");
    const size_t width = Graphics::screen().width();
    int count = 0;
    for (size_t i = 0; i < now.size(); ++i)
      count += (i % width >= width / 2) == rightHalf && test(Color(now[i]) - before[i]);
    // Only one half is counted, so its share is the count over half of all pixels. At 640 by 400
    // that is 128,000, and a share of 0.005 means 640 pixels.
    return 2.f * count / now.size();
  }
  /// The share of the left or the right half of the screen that changed by more than rounding does.
  float Changed(bool rightHalf) const {
    const Picture now = Take("");
    const size_t width = Graphics::screen().width();
    int count = 0;
    for (size_t i = 0; i < now.size(); ++i)
      count += (i % width >= width / 2) == rightHalf && Pictures::Differ(now[i], before[i]);
    return 2.f * count / now.size();
  }
  // Allows the same small share of differing pixels that Pictures sets for pictures that look
  // alike.
  bool IsUnchanged(bool rightHalf) const { return Changed(rightHalf) <= Pictures::kAlikeShare; }
  bool IsAsBefore() const { return Pictures::LookAlike(Take(""), before); }

  // The name must be in the body's tree. The position is read at the time of the call, so it
  // follows a character that was moved.
  static Vector3 Bone(const Ref<CreatureObject>& knight, std::string_view name) {
    return knight->MainBody()->FindInTree(name)->position();
  }

  Ref<CreatureObject> left, right;
  Picture before;
};

// White light raises red and blue together and does not pass: a change of (0.5, 0.5, 0.5) fails,
// while (0.4, 0.2, 0.1) passes.
bool IsRedder(const Color& change) { return change.r > 0.15f && change.r > change.b + 0.1f; }

/// The comparison forgives rounding, not a broken skeleton: a mirrored knight or a turned bone is not as before.
TEST_F(Looks, ABrokenBoneIsNotAsBefore) {
  const Ref<Node> body = left->MainBody();
  for (const char* bone : {"", "head", "upperarm.l"}) {
    // The empty name stands for the body itself, which is mirrored, while a named bone is turned
    // by 60 degrees. Both values are put back afterwards whichever was changed.
    Node& node = bone[0] ? *body->FindInTree(bone) : *body;
    const Vector3 scale = node.localScale();
    const Quaternion rotation = node.localRotation();
    bone[0] ? node.set_localRotation(rotation * Quaternion::Euler(0, 0, 60)) : node.set_localScale({-1, 1, 1});
    RunFrames();
    EXPECT_FALSE(IsAsBefore()) << bone;
    node.set_localScale(scale);
    node.set_localRotation(rotation);
    RunFrames();
    EXPECT_TRUE(IsAsBefore()) << bone;
  }
}

TEST_F(Looks, AnEffectFollowsACharacterEndsAndStartsAfreshWhenReused) {
  // The flame lasts 1 s and passes "burnt" to its callback at the end. The sparks on the other
  // side are endless, but hidden until the loop below shows them.
  Lua(R"(
    effects.CanPool = true
    function Burn()
      fire = effects:PlayEffect2("flame.ab", V.zero, V.forward, 1, function(value) ended = value end, "burnt", true)
      local follow = Effect.EffectFollowComponent.GetNewComp()
      fire:AddComponent(Effect.EffectFollowComponent.CompName, follow)
      follow:SetAttachObject(left.MainBody:FindInTree("hand.r"))
    end
    Burn()
    sparks = effects:PlayEffect2("effect/spark_burst.ab", At(2, 1, -0.7), V.forward, -1, nil, nil, true)
    sparks.Visible = false
  )");
  Await("fire.MainBody and sparks.MainBody");
  for (int frame = 0; frame <= 24; ++frame) {
    // The last frame has an offset of zero, so the character ends where "before" was taken. On the
    // way it comes from 1.92 to the left, which makes the flame trail behind the hand.
    left->SetPosition(At(-2.f, 0.f, 0.f) + Vector3(0.08f, 0.f, -0.05f) * (frame - 24.f));
    // Shown again only here, so that the burst is still in the air when the picture is taken six
    // frames later.
    if (frame == 19) Lua("sparks.Visible = false sparks.Visible = true");
    RunFrames();
  }
  Take("particles");
  EXPECT_TRUE(IsNear(Bone(left, "hand.r") + Vector3(0.f, 0.3f, 0.f), IsRedder));
  EXPECT_GT(Share(true, IsRedder), 0.01f);

  Lua("assert(not ended) first, asset = fire, fire.MainBody");
  // The sparks are never released, so the picture is as before only if their burst has died out as
  // well.
  RunSeconds(0.6f);
  EXPECT_TRUE(IsAsBefore());
  // The effect and its asset are the ones used before. No particle may be left from then, or old
  // flames would flash up where the hand was.
  Lua(R"(
    assert(ended == "burnt")
    Burn()
    assert(fire == first and fire.MainBody == asset)
    assert(asset:GetComponentInChildren(Engine.ParticleSystem).particleCount == 0)
  )");
  RunSeconds(0.5f);
  EXPECT_TRUE(IsNear(Bone(left, "hand.r") + Vector3(0.f, 0.3f, 0.f), IsRedder));
}

TEST_F(Looks, ABeamGrowsFromHandToChestTracksBothAndShrinksAway) {
  Lua(R"(beams:LaunchLine(left, V.zero, right, V.zero, 6, "glow.ab", "beam.ab", "glow.ab", "hand.r", "chest", 2, 0.5, 0))");
  Await(R"(Engine.Node.Find("beam.ab").childCount > 0)");
  // Works out both ends anew at each call, so the same shares can be checked after the characters
  // have moved.
  const auto along = [&](float share) { return Vector3::Lerp(Bone(left, "hand.r"), Bone(right, "chest"), share); };
  // At speed 6 the beam has grown by about 2.4 units, with the characters 4 apart. So 0.35 of the
  // way is covered and 0.7 is not yet.
  RunSeconds(0.4f);
  Take("beam-growing");
  EXPECT_GT(ChangeAt(along(0.35f)).b, 0.3f);
  EXPECT_TRUE(IsUnchangedAt(along(0.7f)));

  left->SetPosition(At(-3.f, 0.f, -1.f));
  right->SetPosition(At(3.f, 0.f, 2.f));
  RunSeconds(1.f);
  Take("beam");
  for (const float share : {0.35f, 0.55f, 0.75f}) EXPECT_GT(ChangeAt(along(share)).b, 0.2f) << share;

  // Both go back to their first places, because the comparisons below use the picture taken there.
  left->SetPosition(At(-2.f, 0.f, 0.f));
  right->SetPosition(At(2.f, 0.f, 0.f));
  // 1.95 s have now passed since the launch, just short of the beam's 2 s, so this is its full
  // size. At 2.17 s it is smaller but still reaches the middle, and at 2.67 s it is gone.
  RunSeconds(0.55f);
  const float full = Changed(false);
  RunSeconds(0.22f);
  EXPECT_LT(Changed(false), full);
  EXPECT_FALSE(IsUnchangedAt(along(0.5f)));
  RunSeconds(0.5f);
  EXPECT_TRUE(IsAsBefore());
}

TEST_F(Looks, MarkersFillTheirOutlinesOverTheirTime) {
  Look(At(0.f, 13.f, -10.f), At(0.f, 0.f, -0.5f));
  RunFrames();
  // The camera has moved, so the picture from SetUp is of no use here.
  before = Take("");
  Lua(R"(
    circle = markers:AddCircleMeshObject("round_fill.ab", "outline.ab", 2, At(-5.5, 0, 0), V.forward, 2.5, 360, Grow.INTOOUT)
    sector = markers:AddCircleMeshObject("round_fill.ab", "outline.ab", 2, At(0, 0, -0.5), V.back, 4, 90, Grow.INTOOUT)
    strip = markers:AddRectangleMeshObject("square_fill.ab", "outline.ab", 2, At(5.5, 0, -3), V.forward, 3, 7, Grow.FRONTTOBACK)
  )");
  Await("circle.Mat and circle.LineMat and sector.Mat and sector.LineMat and strip.Mat and strip.LineMat");
  // After 1.2 of 2 s the fills have reached 60 percent: 1.5 of the circle's 2.5, 2.4 of the
  // sector's 4 and 4.2 of the strip's 7. The inner points lie 0.8, 1.5 and 2 along, the outer ones
  // 2.1, 3.5 and 6.
  const Vector3 inner[] = {At(-6.3f, 0, 0), At(0, 0, -2), At(6.7f, 0, -1)};
  const Vector3 outer[] = {At(-7.6f, 0, 0), At(0, 0, -4), At(5.5f, 0, 3)};
  RunFrames();
  EXPECT_GT(Share(false, IsRedder), 0.005f) << "the outlines are there from the start";
  RunSeconds(1.2f);
  Take("markers");
  for (const Vector3& point : inner) EXPECT_TRUE(IsRedder(ChangeAt(point)));
  for (const Vector3& point : outer) EXPECT_TRUE(IsUnchangedAt(point));
  // At 1.9 s the fills are at 95 percent, which takes in every outer point.
  RunSeconds(0.7f);
  for (const Vector3& point : outer) EXPECT_TRUE(IsRedder(ChangeAt(point)));
  // This point is within the sector's radius but about 61 degrees off its direction, and the
  // sector reaches only 45 to each side.
  EXPECT_TRUE(IsUnchangedAt(At(2.2f, 0, -1.7f))) << "beside the sector";
  RunSeconds(0.2f);
  EXPECT_TRUE(IsAsBefore());
}

TEST_F(Looks, AHitLightsTheRimOfOneCharacterInBothModesAndLeavesNoTrace) {
  for (const std::string mode : {"TYPE_SET_TEXTURE", "TYPE_ADD_MATERIAL"}) {
    Lua("flashes.FilterType = DamageFilterController." + mode);
    Lua("flashes:OnDamageFilter(left, 0.15, Color(1, 0.25, 0.1), 2, 2, 1, false)");
    // The hit lasts 0.15 s, so it is looked at in its first frame and has to be gone after a
    // further 0.25 s. The second mode starts from that restored look.
    RunFrames();
    Take("hit-" + mode);
    EXPECT_GT(Share(false, IsRedder), 0.004f) << mode;
    EXPECT_TRUE(IsUnchanged(true)) << mode;
    RunSeconds(0.25f);
    EXPECT_TRUE(IsAsBefore()) << mode;
  }
}

TEST_F(Looks, ABuffCoversBodyAndEquipmentAndIsTakenBack) {
  Lua(R"(
    local equipment = left:AddComponent("ExchangePart", Logic.Component.ExchangePartComponent.GetNewComp())
    weapon = equipment:Exchangepart("weapon", 1, "sword.ab", "hand.r", 1, V.zero, V.zero, false, false))");
  Await("weapon.MainBody");
  const Ref<Node> sword = Lua("return weapon.MainBody").AsObject<Node>();
  UseCharacterShader(*sword);
  RunFrames();
  // Taken again with the sword in hand, so that only the cover itself counts as a change.
  before = Take("");
  // The cover does not scroll, or the picture would depend on how long loading took.
  Lua(R"(
    buffs:AddBuffTexture(left, "Sources/Dissvloe", V2(3, 3), Color(1, 0.55, 0), 1)
        :DataTweenFormTo("_CoverIntensity:0|_CoverSpeed:0", "_CoverIntensity:1.5|_CoverSpeed:0", 0.5, EEaseType.linear))");
  // The intensity starts from 0, so the first frame must not show the cover yet.
  RunFrames();
  EXPECT_FALSE(IsRedder(ChangeAt(Bone(left, "chest"))));
  // The rise takes 0.5 s and is over by now, while the cover is still on. By 1.1 s it has to be
  // gone without being removed by hand.
  RunSeconds(0.6f);
  Take("buff");
  EXPECT_GT(Share(false, IsRedder), 0.03f);
  EXPECT_GT(ChangeAt(sword->position()).r, 0.1f);
  EXPECT_TRUE(IsUnchanged(true));
  RunSeconds(0.5f);
  EXPECT_TRUE(IsAsBefore());
}

TEST_F(Looks, ADissolveEatsTheBodyBehindAGlowingEdgeAndRecovers) {
  Lua(R"(dissolves:StartDissFromTo(left, "", nil, Color(1, 0.45, 0.1), 0, 1, 1, 0.08, V4.zero, V4(3, 3, 0, 0), false))");
  // Not quite halfway through the 1 s from 0 to 1, when the glowing edge is on the body.
  RunSeconds(0.45f);
  Take("dissolve");
  EXPECT_GT(Share(false, IsRedder), 0.004f);
  EXPECT_TRUE(IsUnchanged(true));
  RunSeconds(0.7f);
  // The dissolve is over and has not been taken back, so the body should be gone entirely. This is
  // checked last, against a picture in which the character is simply made invisible.
  const Picture eaten = Take("");
  Lua("dissolves:RecoveryDiss(left)");
  RunFrames();
  EXPECT_TRUE(IsAsBefore());
  left->set_Visible(false);
  RunFrames();
  EXPECT_TRUE(Pictures::LookAlike(Take(""), eaten));
}

TEST_F(Looks, AWallBetweenCameraAndPlayerFadesAndReturns) {
  // Kept because "before" is replaced by a picture with the wall, and the faded wall is to be
  // compared with the scene without one.
  const Picture open = before;
  const Ref<Node> wall = AddBox(ELayerName::Hide, At(-1.5f, 1.5f, -2.5f), {3.f, 3.f, 0.3f}, {0.7f, 0.45f, 0.3f});
  RunFrames();
  before = Take("");
  Lua("left.RenderGameObject:AddComponent(CheckSceneMask).CheckVecs = {V(0, 1, 0)}");
  RunSeconds(0.6f);
  Take("wall");
  EXPECT_FALSE(IsUnchangedAt(Bone(left, "chest")));
  RunSeconds(0.6f);
  // Keeps the picture with the wall and puts the open one in its place in a single step. After 1.2
  // s the wall must have faded so far that the two scenes look alike.
  const Picture walled = std::exchange(before, open);
  EXPECT_TRUE(IsAsBefore());

  before = walled;
  left->SetPosition(At(30.f, 0.f, 0.f));
  RunSeconds(1.2f);
  // The wall is 0.3 thick around z -2.5, so this point is on its front. Only one point is
  // compared, because the character is no longer where the picture shows it.
  EXPECT_TRUE(IsUnchangedAt(At(-1.5f, 1.5f, -2.65f)));
  // Looking right is not enough: the material also has to be back in the queue for solid things.
  EXPECT_EQ(wall->GetComponent<Renderer>()->material()->renderQueue(), RenderQueue::Geometry);
}

TEST_F(Looks, TheProjectorThrowsThePlayersSilhouetteAndOthersHaveBlobs) {
  ShadowProjectorController& shadow = ShadowProjectorController::Instance();
  const int floor = ELayerName::MaskOf(ELayerName::Floor);
  // The first mask picks what casts the shadow, the second what does not receive it, here all but
  // the floor. Only the left character is put on the casting layer, so the other one throws no
  // silhouette.
  shadow.init(ELayerName::MaskOf(ELayerName::Gantry), ~floor);
  left->set_Layer(ELayerName::GetLayerByName(ELayerName::Gantry));
  shadow.target = left->RenderGameObject();
  shadow.set_projectMaterial(New<Material>(Shader::Find("Shadow/Projector")));
  shadow.set_IsActive(true);
  shadow.SetData({52.f, 100.f, 0.f}, 0.5f, 1.f);
  right->MainBody()->AddComponent<BlobShadow>()->groundMask = floor;
  RunFrames(2);
  Take("shadows");
  // A shadow darkens, so green has to fall. The silhouette lies beside the character, stops short
  // of the second point and does not fall on the character's own chest. The blob under the other
  // one is fainter, hence the smaller limit.
  EXPECT_LT(ChangeAt(At(-0.7f, 0.f, -0.25f)).g, -0.1f) << "the head's";
  EXPECT_TRUE(IsUnchangedAt(At(-0.7f, 0.f, -1.6f)));
  EXPECT_TRUE(IsUnchangedAt(Bone(left, "chest")));
  EXPECT_LT(ChangeAt(At(2.f, 0.f, -0.35f)).g, -0.03f);

  // Each kind of shadow has a switch of its own, and the picture is as before only when both are
  // off.
  shadow.set_IsActive(false);
  BlobShadows::set_enabled(false);
  RunFrames();
  EXPECT_TRUE(IsAsBefore());
}

}  // namespace

/*
 * Drives body effects (damage flashes, buff overlays, dissolves), material tweens, blend mode
 * switches and a timed screen filter, with Lua as the main way in. The usual pattern is to start
 * an effect, let game time pass with RunFrames or RunSeconds, then read the renderer's materials
 * or property block to see what the effect left behind. Lua globals such as buff, copy and
 * material carry state from one Lua call to the next, so the order of calls within a test matters.
 */
#include "effect/material/standard_material_controller.h"
#include "effect_test.h"
#include "engine/assets/resources.h"
#include "engine/render/pipeline/graphics.h"

namespace {

using namespace Engine;

// Gives the tests one character and short Lua helpers around the flash, buff and dissolve
// controllers. The helpers look up hero when they are called, not when they are defined, so after
// a respawn under the same name they act on the new object.
class BodyEffects : public EffectTest {
 protected:
  BodyEffects() {
    Lua(R"(
      Keywords = CharacterShader.CharacterShaderUtility
      function Skin() return hero.MainBody:GetComponentInChildren(Engine.Renderer) end
      function Number(name) return Skin().sharedMaterial:GetFloat(name) end
      function Block()
        local block = Engine.MaterialPropertyBlock()
        Skin():GetPropertyBlock(block, 0)
        return block
      end
      function Hit(color, time) flashes:OnDamageFilter(hero, time, color, 2, 2, 1, true) end
      function Buff(texture, color, time) return buffs:AddBuffTexture(hero, texture, V2.one, color, time) end
      function Dissolve(color, from, to, time, auto) dissolves:StartDissFromTo(hero, "", nil, color, from, to, time, 0.1, V4.zero, V4.zero, auto) end
    )");
  }

  const Ref<CreatureObject> hero = SpawnCharacter("hero", At(0, 0, 0));
};

// The flash writes into the property block of slot 0, where another value, an alpha of 0.5,
// already sits. That alpha has to survive both the start and the end of the flash.
TEST_F(BodyEffects, AFlashKeepsOtherBlockValuesAndRestartsWhenAboutToBeRemoved) {
  Lua(R"(
    local faded = Engine.MaterialPropertyBlock()
    faded:SetColor("_Color", Color(1, 1, 1, 0.5))
    Skin():SetPropertyBlock(faded, 0)
    Hit(Color.red, 0.05)
    assert(Block():GetColor("_RimLight_color") == Color.red and Block():GetColor("_Color").a == 0.5))");
  RunFrames(2);
  // The second hit lands while the short first one is at its end. Four frames later blue must
  // still be lit, so clearing up the red flash may not take the blue one with it.
  Lua("Hit(Color.blue, 0.25)");
  RunFrames(4);
  Lua(R"(assert(Block():GetColor("_RimLight_color") == Color.blue))");
  RunSeconds(0.25f);
  // Once the flash is over its power is 0 and the foreign alpha is intact. With the other filter
  // shader name set, a hit must leave the rim light dark.
  Lua(R"(
    assert(Block():GetFloat("_RimLight_power") == 0 and Block():GetColor("_Color").a == 0.5)
    hero.DamageFilterShaderName = "KyvShader/Character/Monster"
    Hit(Color.red, 1)
    assert(Block():GetFloat("_RimLight_power") == 0))");
}

TEST_F(BodyEffects, AMaterialFlashFadesAndSparesWhoeverReusesItsReleasedObject) {
  // Two hits in a row add one overlay between them: the body's own material plus one makes 2. The
  // value 0.5 at 0.75 s fits a linear fall from 2 to 0 over one second: 2 * (1 - 0.75).
  Lua("flashes.FilterType = DamageFilterController.TYPE_ADD_MATERIAL Hit(Color.red, 1) Hit(Color.red, 1)");
  RunSeconds(0.75f);
  Lua(R"(local all = Skin().sharedMaterials assert(all.Count == 2 and Near(all[1]:GetFloat("_Intensity"), 0.5)))");
  // The released flash had 0.25 s left. The new one is checked after 0.5 s, when the old would
  // have run out, and must still have its overlay; after 1.1 s in total its own second is over and
  // one material remains.
  hero->Release();
  SpawnCharacter("hero", At(0, 0, 0));
  Lua("assert(Skin().sharedMaterials.Count == 1) Hit(Color.red, 1)");
  RunSeconds(0.5f);
  Lua("assert(Skin().sharedMaterials.Count == 2)");
  RunSeconds(0.6f);
  Lua("assert(Skin().sharedMaterials.Count == 1)");
}

// The flash starts on two slots and the renderer is cut to one before it ends. Putting the blocks
// back must cope with slot 1, whose block held the 0.5 alpha, no longer existing, and must leave
// no block behind on slot 0.
TEST_F(BodyEffects, AFlashEndsThoughASlotThatItLitIsGone) {
  Lua(R"(
    local own, faded = Skin().sharedMaterial, Engine.MaterialPropertyBlock()
    Skin().sharedMaterials = {own, own}
    faded:SetColor("_Color", Color(1, 1, 1, 0.5))
    Skin():SetPropertyBlock(faded, 1)
    Hit(Color.red, 0.05)
    Skin().sharedMaterials = {own})");
  RunSeconds(0.25f);
  Lua("assert(not Skin():HasPropertyBlock())");
}

// The buff comes straight from GetObject instead of AddBuffTexture, the path the other tests use.
// Removing it must still end it and leave the cover keyword off.
TEST_F(BodyEffects, ABuffThatNothingRunsCanStillBeRemoved) {
  Lua(R"(buff = buffs:GetObject(hero, "Effect/Glow", V2.one, Color.red, 9) buffs:RemoveBuffTexture(buff))");
  RunFrames();
  Lua("assert(not buff.IsLive and not Keywords.isCoverEnable(Skin().sharedMaterial))");
}

// Tween values are lists of name:number entries parted by a bar. "oops" has no number and
// "_CoverSpeed:x" has an unreadable one, so two entries are reported while the valid
// _CoverIntensity pair still runs.
TEST_F(BodyEffects, ABuffTweensSkipsBadEntriesAndRestoresTheFirstValues) {
  Lua(R"(
    buff = Buff("Effect/Glow", Color.red, 2)
    buff:DataTweenFormTo("_CoverIntensity:2|oops", "_CoverSpeed:x|_CoverIntensity:4.5", 1, EEaseType.linear))");
  EXPECT_EQ(log.Count("name:number"), 2);
  log.Clear();
  RunSeconds(0.5f);
  // Halfway through the linear second the value is 2 + 0.5 * (4.5 - 2) = 3.25. A tween of zero
  // length writes its end value, 9, within the call, before another frame runs.
  Lua(R"(
    assert(Near(Number("_CoverIntensity"), 3.25))
    buff:DataTweenFormTo("", "_CoverIntensity:9", 0, 1000)
    assert(Number("_CoverIntensity") == 9))");
  RunSeconds(1.5f);
  // The two second buff is over. The intensity returns to 1, its value before the buff, not to the
  // start of either tween, and the texture from Resources must outlive the buff. A buff with a
  // time of -1 must be gone within two frames.
  Lua(R"(
    assert(Number("_CoverIntensity") == 1 and not Keywords.isCoverEnable(Skin().sharedMaterial))
    assert(not Engine.Resources.Load("Effect/Glow"):IsNull())
    buff = Buff("Effect/Glow", Color.red, -1))");
  RunFrames(2);
  Lua("assert(not buff.IsLive)");
}

// Overlapping buffs share one material, and the newest live one shows. Red is removed before the
// others start, blue covers green, and when blue's 0.5 s are over green must reappear with its own
// colour and intensity.
TEST_F(BodyEffects, TheEndOfOneBuffLeavesTheOthers) {
  Lua(R"(
    function Covered(color, intensity)
      local material = Skin().sharedMaterial
      return Keywords.isCoverEnable(material) and material:GetColor("_CoverColor") == color and Number("_CoverIntensity") == intensity
    end
    function Tinted(color, intensity, time)
      local buff = Buff("Effect/Glow", color, time)
      buff:DataTweenFormTo("", "_CoverIntensity:" .. intensity, 0, 0)
      return buff
    end
    buffs:RemoveBuffTexture(Tinted(Color.red, 2, 9))
    Tinted(Color.green, 3, 1)
    Tinted(Color.blue, 4, 0.5))");
  RunFrames();
  Lua("assert(Covered(Color.blue, 4))");
  RunFrames(15);
  Lua("assert(Covered(Color.green, 3))");
  RunSeconds(0.6f);
  // With the last buff over, the intensity is back at 1. The red buff that follows is given 9 s so
  // that it is still running when the creature is released.
  Lua(R"(assert(Number("_CoverIntensity") == 1) Tinted(Color.red, 2, 9) hero:Release())");

  // The next creature gets the same material table before the old overlay is freed.
  hero->Init();
  hero->LoadModel(TestModels::kHero);
  hero->AddModelMaterialComponent();
  // Blue and 5 differ from the old red and 2, so a late clean-up of the old overlay that touched
  // the new body would show in the check two frames later.
  Lua("Tinted(Color.blue, 5, 9)");
  RunFrames(2);
  Lua("assert(Covered(Color.blue, 5))");
}

// The buff accepts a loaded texture only under the name it asked for, so "other.ab" is refused
// while "cover.ab" is still pending.
TEST_F(BodyEffects, ABuffCopiesTheTextureThatItAskedForAndMovesToANewBody) {
  Lua(R"(
    function Cover() return Skin().sharedMaterial:GetTexture("_CoverMap") end
    buff = Buff("cover.ab", Color.red, 1)
    assert(not buff:AsyncLoadNotify(Engine.Texture2D.whiteTexture, "other.ab", nil)))");
  Await("Cover()");
  // Keeps hold of the buff's copy of the texture across the model change, so that its destruction
  // can be checked later. The cover must be switched on for the new body as well.
  Lua("copy = Cover() hero:LoadModel('giant.ab')");
  Await("hero.MData.ResPath == 'giant.ab'");
  Lua("assert(Keywords.isCoverEnable(Skin().sharedMaterial))");
  RunSeconds(1.1f);
  // After 1.1 s the one second buff has ended. Its copy is destroyed with it, and a notification
  // arriving now is refused even under the right name.
  Lua(R"(assert(copy:IsNull() and not buff:AsyncLoadNotify(Engine.Texture2D.whiteTexture, "cover.ab", nil)))");
}

// Starting a dissolve hides the cover although two buffs are live, and one of those buffs runs out
// while the dissolve is under way.
TEST_F(BodyEffects, ADissolveClampsKeepsItsFirstBorderAndRecoversOnlyAtItsEnds) {
  Lua(R"(
    function IsOn() return Keywords.isDissEnable(Skin().sharedMaterial) end
    Buff("Effect/Glow", Color.red, 0.25)
    Buff("Effect/Glow", Color.red, 9)
    Dissolve(Color.red, -0.5, 0.8, 1, true)
    assert(IsOn() and not Keywords.isCoverEnable(Skin().sharedMaterial)))");
  RunSeconds(0.25f);
  // The unclamped amount would be -0.5 + 0.25 * 1.3 = -0.175, so the material shows 0.
  Lua(R"(assert(Number("_DissolveIntensity") == 0))");
  RunSeconds(1.f);
  // Ending on 0.8 keeps the dissolve on despite the automatic recovery, since 0.8 is neither 0 nor
  // 1. The next start finds it still on and therefore keeps the red border; reaching 1 then
  // switches it off. A time of -1 holds the start amount of 0.3 through an update.
  Lua(R"(
    assert(IsOn() and Near(Number("_DissolveIntensity"), 0.8))
    Dissolve(Color.blue, 0, 1, 0, true)
    assert(Skin().sharedMaterial:GetColor("_DissolveBorderColor") == Color.red)
    hero:Update()
    assert(Number("_DissolveIntensity") == 1 and not IsOn())
    Dissolve(Color.red, 0.3, 1, -1, false)
    assert(Near(Number("_DissolveIntensity"), 0.3), "a start shows its own amount before the next update")
    hero:Update()
    assert(Near(Number("_DissolveIntensity"), 0.3) and IsOn())
    dissolves:RecoveryDiss(hero)
    dissolves:StartDissFromTo(hero, "cover.ab", nil, Color.red, 0, 1, 1, 0.1, V4.zero, V4.zero, false)
    Keywords.SetGrowEnable(nil, true))");
  Await(R"(Skin().sharedMaterial:GetTexture("_DissolveMap"))");
}

using Materials = EffectTest;

// One material is destroyed while its tween runs, which must not disturb the tween of the other.
// After 0.25 s that one is at 2 + 8 * 0.25 / 0.51, about 5.92.
TEST_F(Materials, ATweenEndsOnItsValueAndSurvivesItsMaterial) {
  Lua(R"(
    kept, doomed = Engine.Material(Engine.Material.defaultMaterial), Engine.Material(Engine.Material.defaultMaterial)
    MaterialTween.Instance:StartFloat(doomed, "_X", 0, 1, 1)
    MaterialTween.Instance:StartFloat(kept, "_X", 2, 10, 0.51)
    doomed:DestroyNow())");
  RunSeconds(0.25f);
  Lua(R"(assert(Near(kept:GetFloat("_X"), 5.92, 0.01)))");
  RunSeconds(0.3f);
  // The value ends on exactly 10. Writing 0 afterwards and running a frame shows that the finished
  // tween no longer writes to the material.
  Lua(R"(assert(kept:GetFloat("_X") == 10) kept:SetFloat("_X", 0))");
  RunFrames();
  Lua(R"(assert(kept:GetFloat("_X") == 0))");
}

// The third argument decides whether the state before a switch is recorded. Four recorded switches
// in a row still reset to the opaque red start, because the first recording is kept. Later the
// Transparent switch passes false and FadeMinus passes true, so the reset lands on Transparent.
TEST_F(Materials, BlendModesSwitchAndGoBackToTheFirstRecording) {
  SetGlobal("wall", AddBox(ELayerName::Default, {}, Vector3::one, Color::red));
  Lua(R"(
    local standard, Mode = StandardMaterialController.Instance, StandardMaterialBlendMode
    material = wall:GetComponent(Engine.Renderer).material
    local function State()
      return table.concat({material:GetTag("RenderType"), material:GetInt("_SrcBlend"), material:GetInt("_DstBlend"),
                           material:GetInt("_ZWrite"), material.renderQueue, material:GetInt("_Mode")}, " ")
    end
    for _, case in ipairs({{Mode.Cutout, -1, "TransparentCutout 1 0 1 2450 1"}, {Mode.Fade, -1, "Fade 5 7 0 3000 2"},
                           {Mode.FadeMinus, 0, "Transparent 5 10 0 3000 2"}, {Mode.Transparent, -1, "Transparent 1 10 0 3000 3"}}) do
      standard:SetGameObjectBlendMode(wall, case[1], true, case[2])
      assert(State() == case[3], State())
    end
    assert(not standard:SetGameObjectAlphaRate(wall, 0.1) and standard:SetGameObjectAlphaRate(wall, -0.1))
    standard:ResetGameObjectMaterial(wall, true)
    assert(State() == "Opaque 1 0 1 2000 0" and material.color == Color.red and not material:IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"))
    standard:SetGameObjectBlendMode(wall, Mode.Transparent, false, -1)
    standard:SetGameObjectBlendMode(wall, Mode.FadeMinus, true, -1)
    standard:ResetGameObjectMaterial(wall, true)
    assert(State() == "Transparent 1 10 0 3000 3", State())
    wall:AddComponent(StandardMaterialAlphaTween).fAlphaSpeed = -2

    local parent = Engine.Node("Effect")
    Engine.Node("Bare", parent)
    wall.parent = parent
    for _, child in ipairs({"Block", "Bare", "Missing"}) do ShaderController.SetEffectValue(parent, child, "_MainTex", 0.5) end
    assert(material.mainTextureOffset == V2(0, 0.5)))");
  // At -2 per second an alpha of 1 reaches 0 after 0.5 s, and the tween component then removes
  // itself.
  RunSeconds(0.6f);
  Lua("assert(material.color.a == 0 and not wall:GetComponent(StandardMaterialAlphaTween))");
}

TEST_F(Materials, TheRecordingOfANodeThatIsGoneIsDropped) {
  StandardMaterialController& standard = StandardMaterialController::Instance();
  const Ref<Node> gone = AddBox(ELayerName::Default, {}, Vector3::one, Color::red);
  const Ref<Node> kept = AddBox(ELayerName::Default, {}, Vector3::one, Color::blue);
  standard.SetGameObjectBlendMode(gone, StandardMaterialBlendMode::Fade, true, -1);
  // By now the recordings of the tests before, whose nodes are gone, are dropped too.
  const size_t before = standard.RecordedNodeCount() - 1;
  standard.SetGameObjectBlendMode(kept, StandardMaterialBlendMode::Fade, true, -1);
  ASSERT_EQ(standard.RecordedNodeCount(), before + 2);
  gone->DestroyNow();
  // This switch concerns another node and records nothing, yet it drops the entry of the destroyed
  // one. If before is 0, the count goes from 2 to 1.
  standard.SetGameObjectBlendMode(kept, StandardMaterialBlendMode::Cutout, false, -1);
  EXPECT_EQ(standard.RecordedNodeCount(), before + 1);
  standard.ResetGameObjectMaterial(kept, true);
  EXPECT_EQ(kept->GetComponent<Renderer>()->material()->color(), Color::blue);
}

TEST_F(Materials, AModeWithoutATemplateShaderKeepsTheMaterialsOwn) {
  // Changes the loaded template itself, so the test relies on the controller getting this same
  // object from Resources. The wall must keep its Standard shader and still take the cutout
  // settings.
  Resources::Load<Material>("Material/StandardCutout")->set_shader(nullptr);
  SetGlobal("wall", AddBox(ELayerName::Default, {}, Vector3::one, Color::red));
  Lua(R"(
    local material = wall:GetComponent(Engine.Renderer).material
    StandardMaterialController.Instance:SetGameObjectBlendMode(wall, StandardMaterialBlendMode.Cutout, false, -1)
    assert(material.shader and material.shader.name == "Standard" and material:GetTag("RenderType") == "TransparentCutout"))");
}

class ScreenFilter : public EffectTest {
 protected:
  ScreenFilter() : EffectTest(Options::Display::Offscreen) {}
};

// The error shader fills the screen with magenta, which makes the filter easy to tell from the
// scene. Two frames have already used up part of its 0.25 s, so another 0.25 s is enough to end
// it.
TEST_F(ScreenFilter, ShowsFromTheFrameItWasAddedInUntilItsTimeIsOver) {
  SetGlobal("tint", New<Material>(Shader::Find("Hidden/Error")));
  Lua("Engine.Camera.main.node:AddComponent(ScreenMaterial):SetMaterial(tint, 0.25)");
  RunFrames(2);
  EXPECT_EQ(Graphics::screen().ReadPixel(32, 32), Color::magenta);
  RunSeconds(0.25f);
  EXPECT_NE(Graphics::screen().ReadPixel(32, 32), Color::magenta);
}

}  // namespace

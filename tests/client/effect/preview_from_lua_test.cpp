/*
 * Runs the character preview from Lua through its start and end calls, then checks from C++ that
 * the type passed to the end call became the current one.
 */
#include "effect/preview/x_character.h"
#include "effect_test.h"

namespace {

class PreviewFromLua : public EffectTest {};

// The model's layer 9 becomes the light mask 1 << 9 = 512. A shadow ratio of 3 is held to 1, and
// the converted colour has w = 1 although its alpha was 0.5.
TEST_F(PreviewFromLua, ScriptsStartAndEndAPreview) {
  Lua(R"(
    assert(XCharacterType.showRider == 6)
    local stage = Engine.Node("Stage")
    preview = stage:AddComponent(XCharacter)
    assert(XCharacter.instance == preview)
    model = Engine.Node("Model")
    model.layer = 9
    XCharacter.OnMainCameraBegin(model, XCharacterType.showNpc, -1, true, true)
    assert(preview.lightMask == 512 and preview.shadowTrailer == model)
    XCharacter.SetShadowResolutionRatio(3)
    assert(preview.shadowSizeFactor == 1)
    local lit = XCharacter.LitGammaToLinearSpace(Color(1, 1, 1, 0.5), 2)
    assert(lit.w == 1)
    XCharacter.OnMainCameraEnd(model, XCharacterType.createActor)
    assert(preview.shadowTrailer == nil and XCharacter.fixedLight))");
  EXPECT_EQ(XCharacter::currentType(), XCharacterType::createActor);
}

}  // namespace

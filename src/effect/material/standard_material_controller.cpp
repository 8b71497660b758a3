/*
 * Switches the Standard materials under a node between blend modes, changes their alpha and can
 * put them back. `SetGameObjectBlendMode` records shader, colour and mode for each material in the
 * order of the walk, and `ResetGameObjectMaterial` goes the same way and matches them by position.
 * Both take their render states from one table, `kSetups`. `StandardMaterialAlphaTween` uses the
 * controller to fade its own node.
 */
#include "effect/material/standard_material_controller.h"

#include <algorithm>

#include "effect/tree_walk.h"
#include "engine/assets/resources.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/time.h"

using Engine::Material;
using Engine::Math;
using Engine::Node;
using Engine::RenderQueue;
using Engine::Shader;

namespace {

constexpr std::string_view kStandard = "Standard";
constexpr std::string_view kAlphaTest = "_ALPHATEST_ON";
constexpr std::string_view kAlphaBlend = "_ALPHABLEND_ON";
constexpr std::string_view kPremultiply = "_ALPHAPREMULTIPLY_ON";

// These numbers are written to the material as they are, so they must not be renumbered.
enum BlendFactor { kZero = 0, kOne = 1, kSrcAlpha = 5, kDstAlpha = 7, kOneMinusSrcAlpha = 10 };

struct ModeSetup {
  std::string_view renderType;
  BlendFactor source;
  BlendFactor destination;
  bool writesDepth;
  std::string_view keyword;
  int queue;
  float mode;
  /// The built-in material whose shader it uses.
  std::string_view model;
};

/// By `StandardMaterialBlendMode`.
constexpr ModeSetup kSetups[] = {
    {"Opaque", kOne, kZero, true, "", -1, 0.f, ""},
    {"TransparentCutout", kOne, kZero, true, kAlphaTest, RenderQueue::AlphaTest, 1.f, "Material/StandardCutout"},
    {"Fade", kSrcAlpha, kDstAlpha, false, kAlphaBlend, RenderQueue::Transparent, 2.f, "Material/StandardFade"},
    {"Transparent", kSrcAlpha, kOneMinusSrcAlpha, true, kAlphaBlend, RenderQueue::Transparent, 2.f,
     "Material/StandardFade"},
    {"Transparent", kOne, kOneMinusSrcAlpha, false, kPremultiply, RenderQueue::Transparent, 3.f,
     "Material/StandardTransparent"},
};

const ModeSetup* SetupOf(StandardMaterialBlendMode mode) {
  // A negative mode turns into a huge index, so the one comparison catches both ends.
  const auto index = static_cast<size_t>(mode);
  return index < std::size(kSetups) ? &kSetups[index] : nullptr;
}

/// "_Mode" is not the enumeration's value: it has one number for both fades, and so 3 is `Transparent`.
StandardMaterialBlendMode ModeOf(const Material& material) {
  // The first match wins, so 2 gives the first of the two fade rows. A number found in no row
  // gives 5, one past the table, for which `SetupOf` returns null.
  const auto setup = std::ranges::find(kSetups, material.GetFloat("_Mode"), &ModeSetup::mode);
  return static_cast<StandardMaterialBlendMode>(setup - std::begin(kSetups));
}

Ref<Shader> ShaderFor(StandardMaterialBlendMode mode) {
  const ModeSetup* setup = SetupOf(mode);
  if (!setup || setup->model.empty()) return Shader::Find(kStandard);
  const auto model = Engine::Resources::Load<Material>(setup->model);
  // On null, `SetGameObjectBlendMode` leaves the material's shader as it is.
  return model ? model->shader() : nullptr;
}

template <class Visit>
void ForEachStandardMaterial(const Ref<Node>& root, const Visit& visit) {
  if (!root) return;
  ForEachComponent<Engine::Renderer>(*root, [&](Engine::Renderer& renderer) {
    for (const Ref<Material>& material : renderer.materials()) {
      // Materials are found by shader name on each walk, so a material whose shader has another
      // name is passed over by the reset and the alpha changes too.
      if (material && material->shader() && material->shader()->name() == kStandard) visit(*material);
    }
  });
}

}  // namespace

void StandardMaterialController::SetGameObjectBlendMode(const Ref<Node>& go, StandardMaterialBlendMode blendMode,
                                                        bool bRecord, int ZWrite) {
  if (!go) return;
  // This comes before the lookup, so the pointer to the node's record is taken from the tidied
  // table.
  std::erase_if(m_rawMatrialDic, [](const auto& record) { return !record.first; });
  std::vector<MaskMatrialData>* record = bRecord ? &m_rawMatrialDic[go] : nullptr;
  const Ref<Shader> shader = ShaderFor(blendMode);
  ForEachStandardMaterial(go, [&](Material& material) {
    // The state is read before anything changes. Recording a node again adds entries behind the
    // old ones, and the reset reads from the front, so the earliest state is the one that returns.
    if (record) record->push_back({material.shader(), material.color(), ModeOf(material)});
    if (shader) material.set_shader(shader);
    SetupMaterialWithBlendMode(material, blendMode);
    // This must follow the setup, which writes its own "_ZWrite". A negative argument, such as -1,
    // keeps the mode's choice.
    if (ZWrite >= 0) material.SetInt("_ZWrite", ZWrite);
    material.SetFloat("_Mode", GetMode(blendMode));
  });
}

void StandardMaterialController::ResetGameObjectMaterial(const Ref<Node>& go, bool bDestory) {
  const auto record = m_rawMatrialDic.find(go);
  if (record == m_rawMatrialDic.end()) return;
  auto next = record->second.begin();
  ForEachStandardMaterial(go, [&](Material& material) {
    // The match is by position, so renderers and materials must not be added, removed or reordered
    // in between. Materials beyond the record are left alone.
    if (next == record->second.end()) return;
    const MaskMatrialData& was = *next++;
    material.set_shader(was.shader);
    material.set_color(was.color);
    material.SetFloat("_Mode", GetMode(was.mode));
    SetupMaterialWithBlendMode(material, was.mode);
  });
  // Without `bDestory` the record stays, and the same state can be restored again.
  if (bDestory) m_rawMatrialDic.erase(record);
}

void StandardMaterialController::SetupMaterialWithBlendMode(Material& material,
                                                            StandardMaterialBlendMode blendMode) const {
  const ModeSetup* setup = SetupOf(blendMode);
  if (!setup) return;
  material.SetOverrideTag("RenderType", setup->renderType);
  material.SetInt("_SrcBlend", setup->source);
  material.SetInt("_DstBlend", setup->destination);
  material.SetInt("_ZWrite", setup->writesDepth);
  // All three keywords go off before one comes on, so none is left from the previous mode. Opaque
  // has no keyword and ends with none of them.
  for (const std::string_view keyword : {kAlphaTest, kAlphaBlend, kPremultiply}) material.DisableKeyword(keyword);
  if (!setup->keyword.empty()) material.EnableKeyword(setup->keyword);
  material.set_renderQueue(setup->queue);
}

float StandardMaterialController::GetMode(StandardMaterialBlendMode blendMode) const {
  const ModeSetup* setup = SetupOf(blendMode);
  return setup ? setup->mode : 0.f;
}

void StandardMaterialController::SetGameObjectAlpha(const Ref<Node>& go, float alpha) const {
  ForEachStandardMaterial(
      go, [&](Material& material) { material.set_color(material.color().WithAlpha(Math::Clamp01(alpha))); });
}

bool StandardMaterialController::SetGameObjectAlphaRate(const Ref<Node>& go, float rate) const {
  bool isFading = false;
  ForEachStandardMaterial(go, [&](Material& material) {
    // The rate is added to the alpha, not multiplied: 0.95 with a rate of 0.1 is held at 1, and
    // that material counts as finished.
    const float alpha = Math::Clamp01(material.color().a + rate);
    material.set_color(material.color().WithAlpha(alpha));
    isFading = isFading || (alpha > 0.f && alpha < 1.f);
  });
  // True while at least one material is strictly between 0 and 1. A node without Standard
  // materials gives false, so its caller sees the fade as over.
  return isFading;
}

void StandardMaterialAlphaTween::OnStart() {
  // The state is recorded, so `ResetGameObjectMaterial` can bring it back later.
  StandardMaterialController::Instance().SetGameObjectBlendMode(&node(), StandardMaterialBlendMode::Fade, true, -1);
}

void StandardMaterialAlphaTween::OnUpdate() {
  // The speed is alpha per second, and its sign gives the direction: -0.5 takes an opaque node to
  // 0 in two seconds.
  const float rate = fAlphaSpeed * Engine::Time::deltaTime();
  if (!StandardMaterialController::Instance().SetGameObjectAlphaRate(&node(), rate)) Destroy();
}

/*
 * Brightens and fades the renderers under a scene object, by two separate means. Luminance is
 * written into the renderers' materials, and is undone by dividing by the product kept in
 * `fHighLightRate`. Alpha goes into property blocks slot by slot, and is worked out from the
 * shared material's colour. The ids used for fading are gathered, so that `ClearPropertyBlock`
 * knows what to take out.
 */
#include "world/look/material_controller.h"

#include <algorithm>

#include "effect/material/slot_block.h"
#include "engine/scene/node.h"
#include "world/objects/scene_object.h"

using namespace Engine;

namespace {

constexpr int kNoColor = 0;
constexpr int kAny = -1;

int SlotCount(const Renderer& renderer) { return static_cast<int>(renderer.sharedMaterials().size()); }

bool HasColor(const Ref<Material>& material, int colorId) {
  return material && colorId != kNoColor && material->HasProperty(colorId);
}

}  // namespace

int MaterialController::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int MaterialController::TintColorId() {
  static const int id = Shader::PropertyToID("_TintColor");
  return id;
}

// Rates build up: 2 and then 1.5 leave `fHighLightRate` at 3. The test is written as a negation so
// that NaN is refused too.
void MaterialController::SetObjectLuminance(const Ref<SceneObject>& obj, float fRate) {
  if (!obj || !obj->RenderGameObject() || !(fRate > 0.f)) return;
  for (const auto& renderer : obj->RenderGameObject()->GetComponentsInChildren<Renderer>()) {
    for (const auto& material : std::vector(renderer->materials())) SetMaterialLuminance(material, fRate);
  }
  obj->fHighLightRate *= fRate;
}

// Scales by the inverse, so a kept rate of 3 is undone by 1/3. The rate is then set to exactly 1,
// because the product may miss it by rounding and the test above compares exactly.
void MaterialController::SetObjectLuminanceNormal(const Ref<SceneObject>& obj) {
  if (!obj || obj->fHighLightRate == 1.f) return;
  if (obj->fHighLightRate > 0.f) SetObjectLuminance(obj, 1.f / obj->fHighLightRate);
  obj->fHighLightRate = 1.f;
}

void MaterialController::SetMaterialLuminance(const Ref<Material>& mat, float fRate) {
  const int id = GetMaterialColorId(mat);
  if (id != kNoColor) mat->SetVector(id, mat->GetVector(id) * fRate);
}

// The object keeps the alpha as given; clamping happens slot by slot.
void MaterialController::SetObjectAlpha(const Ref<SceneObject>& obj, float fAlpha) {
  if (!obj || !obj->RenderGameObject()) return;
  for (const auto& renderer : obj->RenderGameObject()->GetComponentsInChildren<Renderer>()) {
    SetPropertyBlockAlpha(renderer, fAlpha, kAny, kAny);
  }
  obj->fAlpha = fAlpha;
}

// The colour is read from the shared material and not from the block, so fades don't build up: an
// alpha of 0.8 faded by 0.5 gives 0.4, however often it is called.
void MaterialController::SetPropertyBlockAlpha(const Ref<Renderer>& renderer, float alpha, int colorId,
                                               int materialIndex) {
  for (int slot = 0; renderer && slot < SlotCount(*renderer); ++slot) {
    const Ref<Material> material = renderer->sharedMaterials()[slot];
    if (!material || (materialIndex != kAny && materialIndex != slot)) continue;
    // Replaces a `colorId` of -1 at the first slot that gets here; later slots use the same id,
    // and are skipped if their material lacks it.
    Color color = GetMaterialColor(material, colorId);
    if (!HasColor(material, colorId)) continue;
    color.a *= Math::Clamp01(alpha);
    EditSlotBlock(*renderer, slot, [&](MaterialPropertyBlock& block) { block.SetColor(colorId, color); });
    if (std::ranges::count(m_fadedColorIds, colorId) == 0) m_fadedColorIds.push_back(colorId);
  }
}

void MaterialController::ClearPropertyBlock(const Ref<Renderer>& renderer) {
  for (int slot = 0; renderer && slot < SlotCount(*renderer); ++slot) {
    EditSlotBlock(*renderer, slot, [this](MaterialPropertyBlock& block) {
      for (const int id : m_fadedColorIds) block.Remove(id);
    });
  }
}

// Sets the alpha outright instead of multiplying, and changes the material itself, so whatever
// shares it fades too.
void MaterialController::SetMaterialAlpha(const Ref<Material>& mat, float fa) {
  if (!mat) return;
  Color color = mat->GetColor("_MainColor");
  color.a = fa;
  mat->SetColor("_MainColor", color);
}

// "_Color" wins when a material has both.
int MaterialController::GetMaterialColorId(const Ref<Material>& material) const {
  if (HasColor(material, ColorId())) return ColorId();
  return HasColor(material, TintColorId()) ? TintColorId() : kNoColor;
}

Color MaterialController::GetMaterialColor(const Ref<Material>& material, int& colorId) const {
  if (colorId == kAny) colorId = GetMaterialColorId(material);
  return HasColor(material, colorId) ? material->GetColor(colorId) : Color::white;
}

// A shader named "X" is looked up as "AlphaBlend/X". The given material isn't changed, so the
// caller has to put the result to use.
Ref<Material> MaterialController::ReplaceBlendMaterial(const Ref<Material>& material) const {
  if (!material || !material->shader()) return material;
  const Ref<Shader> twin = Shader::Find("AlphaBlend/" + material->shader()->name());
  if (!twin) return material;
  const auto copy = New<Material>(material);
  copy->set_shader(twin);
  return copy;
}

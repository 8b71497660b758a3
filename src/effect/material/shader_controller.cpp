/*
 * Finds a named child of an effect and sets a texture offset on its renderer's material; both
 * public methods go through `Scroll` and differ only in the renderer type they look for.
 */
#include "effect/material/shader_controller.h"

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"

using Engine::Node;

namespace {

template <class Kind>
void Scroll(const Ref<Node>& effect, std::string_view childName, std::string_view texture, float value) {
  const Ref<Node> child = effect ? effect->FindChild(childName) : nullptr;
  const Ref<Kind> renderer = child ? child->GetComponent<Kind>() : nullptr;
  // The offset is absolute and replaces the old one: 0.25 twice still gives 0.25, so a caller must
  // raise the value itself to keep the texture moving.
  if (renderer && renderer->sharedMaterial()) renderer->material()->SetTextureOffset(texture, {0.f, value});
}

}  // namespace

void ShaderController::SetEffectValue(const Ref<Node>& effect, std::string_view childName,
                                      std::string_view shaderParamName, float value) {
  Scroll<Engine::MeshRenderer>(effect, childName, shaderParamName, value);
}

void ShaderController::SetParticleSystemValue(const Ref<Node>& effect, std::string_view childName,
                                              std::string_view shaderParamName, float value) {
  Scroll<Engine::Renderer>(effect, childName, shaderParamName, value);
}

/*
 * Keeps three caches: materials by flag and id, counted materials by shader name, and shaders by
 * name. AddMaterial asks GetMaterial before it makes anything, and GetStaticMaterial gets its
 * shader from GetShaderByName. Each successful GetStaticMaterial needs one RemoveStaticMaterial
 * with the same name, since the last of these destroys the material. RemoveMaterial and EndRun
 * only drop references.
 */
#include "ui/framework/graphic/mat_ctrl.h"

#include <fmt/format.h>

#include "engine/platform/log.h"

namespace UI::UICtrl {

Ref<Engine::Material> MatCtrl::GetMaterial(const std::string& flag, int matID) {
  if (flag.empty()) return nullptr;
  const auto group = s_materialDic.find(flag);
  if (group == s_materialDic.end()) return nullptr;
  const auto found = group->second.find(matID);
  return found == group->second.end() ? nullptr : found->second;
}

Ref<Engine::Material> MatCtrl::AddMaterial(const std::string& flag, int matID, const Ref<Engine::Shader>& shader) {
  if (flag.empty()) return nullptr;
  // A stored material wins even when the caller passes another shader; the argument matters only
  // for the first call.
  if (const Ref<Engine::Material> stored = GetMaterial(flag, matID)) return stored;
  if (!shader) {
    Engine::Log::Error(fmt::format("A UI material of group {} and id {} needs a shader", flag, matID));
    return nullptr;
  }
  const Ref<Engine::Material> material = New<Engine::Material>(shader);
  // The number advances only once a shader is there, so failed calls use none up: the first
  // material ends in "(0)", the next in "(1)".
  material->set_name(fmt::format("{}({})", material->name(), s_matNum++));
  s_materialDic[flag].insert_or_assign(matID, material);
  return material;
}

Ref<Engine::Material> MatCtrl::GetStaticMaterial(const std::string& shaderName) {
  if (const auto found = staticMatCounters.find(shaderName); found != staticMatCounters.end()) {
    if (found->second->Mat) {
      ++found->second->Count;
      return found->second->Mat;
    }
    staticMatCounters.erase(found);  // somebody destroyed it
  }
  const Ref<Engine::Shader> shader = GetShaderByName(shaderName);
  if (!shader) {
    Engine::Log::Error(fmt::format("There is no shader \"{}\" for a static UI material", shaderName));
    return nullptr;
  }
  const Ref<StaticMatCounter> counter = New<StaticMatCounter>();
  counter->Mat = New<Engine::Material>(shader);
  counter->Count = 1;
  staticMatCounters.emplace(shaderName, counter);
  return counter->Mat;
}

void MatCtrl::RemoveStaticMaterial(const std::string& shaderName) {
  const auto found = staticMatCounters.find(shaderName);
  // With two users the first call leaves 1 and returns; the second reaches 0 and goes on. An
  // unknown name returns before the count is touched.
  if (found == staticMatCounters.end() || --found->second->Count > 0) return;
  // Held here because erasing the entry may free the counter, and the material is still needed for
  // the call below.
  const Ref<Engine::Material> material = found->second->Mat;
  staticMatCounters.erase(found);
  if (material) material->DestroyNow();
}

void MatCtrl::RemoveMaterial(const std::string& flag) {
  if (!flag.empty()) s_materialDic.erase(flag);
}

Ref<Engine::Shader> MatCtrl::GetShaderByName(const std::string& shaderName) {
  if (shaderName.empty()) return nullptr;
  // An entry whose shader has become null is looked up again, and the result overwrites it.
  if (const auto cached = shaders.find(shaderName); cached != shaders.end() && cached->second) return cached->second;
  const Ref<Engine::Shader> shader = Engine::Shader::Find(shaderName);
  if (shader) shaders.insert_or_assign(shaderName, shader);
  return shader;
}

void MatCtrl::EndRun() {
  s_materialDic.clear();
  s_matNum = 0;
  shaders.clear();
  staticMatCounters.clear();
}

int MatCtrl::StaticMaterialCount(const std::string& shaderName) const {
  const auto found = staticMatCounters.find(shaderName);
  return found == staticMatCounters.end() ? 0 : found->second->Count;
}

}  // namespace UI::UICtrl

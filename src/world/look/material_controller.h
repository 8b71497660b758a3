#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine
class SceneObject;

/// Highlights and fades scene objects. A material's colour is its "_Color", or else its "_TintColor".
class MaterialController final : public CoreSingleton<MaterialController> {
 public:
  PROPERTY static int ColorId();
  PROPERTY static int TintColorId();

  /// Multiplies the colours of its own materials, alpha too, and keeps the product of all rates in `fHighLightRate`. A
  /// rate of 0 or less could not be undone, and is ignored.
  void SetObjectLuminance(const Ref<SceneObject>& obj, float fRate);
  void SetObjectLuminanceNormal(const Ref<SceneObject>& obj);
  void SetMaterialLuminance(const Ref<Engine::Material>& mat, float fRate);

  /// Fades it through property blocks, so shared materials stay as they are.
  void SetObjectAlpha(const Ref<SceneObject>& obj, float fAlpha);
  /// A `colorId` of -1 is that of the first material, and a `materialIndex` of -1 is every slot.
  void SetPropertyBlockAlpha(const Ref<Engine::Renderer>& renderer, float alpha, int colorId, int materialIndex);
  /// Ends its fade. What others keep in its blocks, such as a hit flash, stays.
  void ClearPropertyBlock(const Ref<Engine::Renderer>& renderer);
  /// Of "_MainColor".
  void SetMaterialAlpha(const Ref<Engine::Material>& mat, float fa);

  /// 0 when it has no colour.
  int GetMaterialColorId(const Ref<Engine::Material>& material) const;
  /// White when it has none under that id. An id of -1 is replaced by the material's own.
  Color GetMaterialColor(const Ref<Engine::Material>& material, int& colorId) const;
  /// A copy with the "AlphaBlend/" twin of its shader; the material itself when there is no twin.
  Ref<Engine::Material> ReplaceBlendMaterial(const Ref<Engine::Material>& material) const;

 private:
  /// Every id under which something was faded.
  std::vector<int> m_fadedColorIds;
};

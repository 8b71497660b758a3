#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Material;
}

/// Moves numbers of materials evenly from one value to another.
class MaterialTween final : public CoreSingleton<MaterialTween> {
 public:
  struct FloatMaterialData {
    Ref<Engine::Material> mat;
    std::string property;
    float start = 0.f;
    /// The change, not the last value.
    float end = 0.f;
    float totalTime = 0.f;
    float startTime = 0.f;
  };

  void Init();
  void Update();
  /// Needs a material and a time above 0. Of several tweens of one number, the latest writes last.
  void StartFloat(const Ref<Engine::Material>& mt, const std::string& property, float start, float end,
                  float totalTime);
  void ClearMemory() { m_ltDatas.shrink_to_fit(); }

 private:
  std::vector<FloatMaterialData> m_ltDatas;
};

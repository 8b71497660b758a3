#pragma once

#include <unordered_map>
#include <vector>

#include "base/math/color.h"
#include "core/core_singleton.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

/// `Fade` blends with the alpha that is on the screen; `FadeMinus` blends as usual, and writes depth.
enum class StandardMaterialBlendMode { Opaque = 0, Cutout = 1, Fade = 2, FadeMinus = 3, Transparent = 4 };

/// Switches and fades the materials with the shader "Standard" on and below a node, and puts them back. It works on the
/// renderers' own copies. An absent node is ignored.
class StandardMaterialController final : public CoreSingleton<StandardMaterialController> {
 public:
  /// `bRecord` remembers them for `ResetGameObjectMaterial`. A `ZWrite` of 0 or more overrides the mode's.
  void SetGameObjectBlendMode(const Ref<Engine::Node>& go, StandardMaterialBlendMode blendMode, bool bRecord,
                              int ZWrite);
  /// Back to the first recording. `bDestory` then forgets it.
  void ResetGameObjectMaterial(const Ref<Engine::Node>& go, bool bDestory);
  void SetupMaterialWithBlendMode(Engine::Material& material, StandardMaterialBlendMode blendMode) const;
  /// What a material's "_Mode" is in that mode.
  float GetMode(StandardMaterialBlendMode blendMode) const;

  void SetGameObjectAlpha(const Ref<Engine::Node>& go, float alpha) const;
  /// Adds to the alphas. True while one of them is strictly between 0 and 1.
  bool SetGameObjectAlphaRate(const Ref<Engine::Node>& go, float rate) const;

  /// How many nodes have a recording. The recordings of nodes that are gone are dropped at the next switch.
  size_t RecordedNodeCount() const { return m_rawMatrialDic.size(); }

 private:
  struct MaskMatrialData {
    Ref<Engine::Shader> shader;
    Color color;
    StandardMaterialBlendMode mode;
  };

  /// In the order of the walk.
  std::unordered_map<Weak<Engine::Node>, std::vector<MaskMatrialData>> m_rawMatrialDic;
};

/// Fades its node in or out, then removes itself. The materials stay switched, and recorded.
class StandardMaterialAlphaTween final : public Engine::Component {
 public:
  /// Alpha a second; negative fades out.
  STORED float fAlphaSpeed = 0.f;

 private:
  void OnStart() override;
  void OnUpdate() override;
};

#pragma once

#include "engine/assets/internal/asset_store.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/scene/scene.h"

namespace Engine {

inline constexpr std::string_view kSceneEnding = ".scene.json";

/// What a scene file loads as. Each load of the scene builds its nodes anew.
class SceneFile final : public Asset {
 public:
  /// A scene that is complete, but not alive yet.
  struct Contents {
    void MoveInto(Scene& scene);

    std::vector<Ref<Node>> roots;
    Ref<SceneLighting> lighting;
  };

  explicit SceneFile(Json json) : m_json(std::move(json)) {}

  Contents Build(const Linker& linker) const;

 private:
  Json m_json;
};

bool IsScenePath(std::string_view path);
Decoded DecodeScene(SourceFile& file);

}  // namespace Engine

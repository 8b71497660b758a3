/*
 * Keeps a scene as parsed JSON and builds fresh nodes and lighting from it on request. Decoding
 * checks the top-level keys and gathers the references; `Build` makes the tree, and `MoveInto`
 * hands it to a live scene.
 */
#include "engine/assets/internal/scene_file.h"

#include "engine/assets/internal/node_builder.h"

namespace Engine {

SceneFile::Contents SceneFile::Build(const Linker& linker) const {
  NodeBuilder builder(linker);
  Node& top = builder.BuildAll(ArrayAt(m_json, "nodes"));

  Contents contents{top.children(), New<SceneLighting>()};
  // The settings are read while the nodes still hang below `top`, since a setting may name one of
  // them by path. `roots` holds its own references, so detaching the nodes leaves the builder only
  // the bare root to destroy.
  InContext("settings", [&] { ValueReader(linker, &top).Fill(*contents.lighting, ObjectAt(m_json, "settings")); });
  // From the back, where a node is quickest to take out.
  for (auto root = contents.roots.rbegin(); root != contents.roots.rend(); ++root) (*root)->SetParent(nullptr, false);
  return contents;
}

void SceneFile::Contents::MoveInto(Scene& scene) {
  for (const Type::Member* field : TypeOf<SceneLighting>().StoredFields()) {
    field->set(scene.Settings<SceneLighting>(), field->get(*lighting));
  }
  scene.AddAll(roots);
}

bool IsScenePath(std::string_view path) {
  const Loader* loader = LoaderFor(path);
  return loader && loader->ending == kSceneEnding;
}

Decoded DecodeScene(SourceFile& file) {
  Json json = ParseJsonObject(file.bytes);
  ExpectKeys(json, {"settings", "nodes"});
  std::vector<AssetReference> references = ReferencesIn(json, file.path);
  return {Finished(file, New<SceneFile>(std::move(json))).assemble, std::move(references)};
}

}  // namespace Engine

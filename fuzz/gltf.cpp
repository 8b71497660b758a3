// A binary glTF model in a bundle: the importer makes its template, meshes, materials, textures and clips.

#include "engine/assets/asset_bundle.h"
#include "engine/assets/internal/bundle_file.h"
#include "support/fuzz.h"

void Fuzz::Test(Fuzz::Input input) {
  const Bytes packed =
      Engine::BundleFile::Write("fuzz/model.ab", {"model.glb"}, {{"model.glb", Bytes(input.begin(), input.end())}});
  const Ref<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(packed);
  Fuzz::Require(bundle != nullptr, "a bundle that was just written does not open");
  Fuzz::Refused([&] { bundle->LoadAllAssets(); });
  bundle->Unload(true);
}

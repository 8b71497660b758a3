// A bundle as downloaded: its container and index are read, then every object that it lists is loaded.

#include "engine/assets/asset_bundle.h"
#include "support/fuzz.h"

void Fuzz::Test(Fuzz::Input input) {
  Ref<Engine::AssetBundle> bundle;
  Fuzz::Refused([&] { bundle = Engine::AssetBundle::LoadFromMemory(Bytes(input.begin(), input.end())); });
  if (!bundle) return;
  Fuzz::Refused([&] { bundle->LoadAllAssets(); });
  bundle->Unload(true);
}

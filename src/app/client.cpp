#include "app/client.h"

#include "engine/assets/scene_loader.h"

void Client::Start() {
  // The logo scene brings the UI camera. It has no logo to wait for, so start-up follows at once.
  for (const char* name : {"LogoScene", "InitScene"}) {
    if (!Engine::SceneLoader::Load(name)) throw IoError("the built-in scene {} cannot be loaded", name);
  }
}

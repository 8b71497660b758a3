/*
 * Opens the logo scene and, only once that has loaded, prepares the boot screen.
 */
#include "app/client.h"

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"

void Client::Start() {
  if (!Engine::SceneLoader::Load("LogoScene")) throw IoError("the built-in scene LogoScene cannot be loaded");
  BootScreen::Create();
}

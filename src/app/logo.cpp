#include "app/logo.h"

#include "engine/assets/scene_loader.h"

namespace {

// In seconds of game time.
constexpr float kShowTime = 1.5f;
constexpr float kFadeTime = 1.f;

}  // namespace

void Logo::OnStart() { CallLater({this, &Logo::ChangeScene}, kShowTime + kFadeTime); }

void Logo::ChangeScene() { Engine::SceneLoader::Load("InitScene"); }

/*
 * Shows the logo for 1.5 seconds, fades it over one more and then loads the next scene.
 */
#include "app/logo.h"

#include "engine/assets/scene_loader.h"
#include "engine/controls/graphics/image.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace {

// In seconds of game time.
constexpr float kShowTime = 1.5f;
constexpr float kFadeTime = 1.f;

}  // namespace

void Logo::OnStart() {
  CallLater([this] { StartRoutine(FadeOut()); }, kShowTime);
  // Timed apart from the fade, so the scene changes after 2.5 seconds even without a logo.
  CallLater({this, &Logo::ChangeScene}, kShowTime + kFadeTime);
}

Engine::Routine Logo::FadeOut() {
  if (!logo) co_return;
  const Color shown = logo->color();
  for (float left = kFadeTime; logo && left > 0.f; left -= Engine::Time::deltaTime()) {
    logo->set_color({shown.r, shown.g, shown.b, shown.a * left / kFadeTime});
    co_await Engine::NextFrame{};
  }
  // The loop ends without drawing zero, so the last trace is removed here.
  if (logo) logo->set_color({shown.r, shown.g, shown.b, 0.f});
}

void Logo::ChangeScene() { Engine::SceneLoader::Load("InitScene"); }

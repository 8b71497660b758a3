/*
 * Adjusts a camera, an object or a UI root by comparing the screen's aspect with a design's, and
 * lifts a rectangle by a fixed amount. Each script reads the current value once, in OnCreate or
 * OnStart, and changes it relative to that, so running one twice would apply the change twice.
 */
#include "ui/game/device/screen_fit.h"

#include "core/log/log_system.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"

namespace tarvek {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float kPortraitAspect = 9.f / 16.f;

float ScreenAspect() {
  const int height = Engine::Screen::height();
  return height > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) : kPortraitAspect;
}

void DivideScale(Engine::Node& node, float divisor) { node.set_localScale(node.localScale() / divisor); }

}  // namespace

void HomeSizeMono::OnCreate() {
  const auto rect = node().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  // Saved before the move, which shifts both edges. Putting the top back leaves a stretched
  // rectangle with only its bottom raised by homeSize.
  const Vector2 top = rect->offsetMax();
  rect->set_anchoredPosition(rect->anchoredPosition() + Vector2(0.f, homeSize));
  if ((rect->anchorMax() - rect->anchorMin()).sqrMagnitude() >= 1e-10f)
    rect->set_offsetMax({rect->offsetMax().x, top.y});
}

void CameraPingMuShiPei::OnStart() {
  if (!mainCamera) return;
  const float size = mainCamera->orthographicSize();
  const float designWidth = 2.f * size * kPortraitAspect;
  const float width = 2.f * size * ScreenAspect();
  Engine::Log::Info(fmt::format("preCameraWidth:{}", designWidth));
  Engine::Log::Info(fmt::format("nowCameraWidth:{}", width));
  // The orthographic size is half the visible height. With size 5 on a 9:18 screen, width is 5
  // against a design of 5.625, so the size becomes 5.625 and the visible width 5.625.
  if (width > 0.f) mainCamera->set_orthographicSize(size / (width / designWidth));
}

void GOPingMuShiPei::OnStart() {
  const float ratio = ScreenAspect() / kPortraitAspect;
  LogSystem::LogError("bili:{}", ratio);
  if (main && ratio > 0.f && ratio < 1.f) DivideScale(*main, ratio);
}

void UIPingMuShiPei::OnCreate() {
  const float design = height > 0.f ? width / height : 1.f;
  bili = ScreenAspect() / design;
  LogSystem::LogError("bili:{}", bili);
  if (!main || design == 1.f) return;
  // Both cases shrink. A 3:4 screen against 720 x 1280 gives bili 0.75 / 0.5625 = 1.33, so a scale
  // of 1 becomes 0.75.
  if (bili > 1.f && isMatchWidth) DivideScale(*main, bili);
  if (bili < 1.f && !isMatchWidth) main->set_localScale(main->localScale() * bili);
}

}  // namespace tarvek

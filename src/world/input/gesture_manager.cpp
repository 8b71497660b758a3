/*
 * Measures single-finger and mouse-button drags against one shared test for direction. The
 * constructor registers the frame update, which polls the touch reader and posts what it finds on
 * the message bus. A drag spans several frames, so its start is kept in a member between them and
 * the later calls measure from there.
 */
#include "world/input/gesture_manager.h"

#include "core/frame/updater_manager.h"
#include "core/message/logical_message_notify.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "world/input/input_manager.h"

using Engine::Input;

namespace {

// In pixels.
constexpr float kMaxDrift = 50.f;
constexpr float kMinTravel = 100.f;

}  // namespace

GestureManager::GestureManager() {
  UpdaterManager::RegisterStandingUpdater({this, &GestureManager::Update}, "GestureManager");
}

bool GestureManager::IsInSceneScaleArea(const Vector2& position) {
  const double width = Engine::Screen::width();
  return position.x >= 0.2 * width && position.x <= 0.8 * width;
}

void GestureManager::Update() {
  auto& bus = LogicalMessageNotify::Instance();
  // A result of `kNoSwipe` is 0, so the condition also filters out frames without a swipe.
  if (const int swipe = MountMobileTouch()) bus.Notify(ELogicalMessageType::MountHorse, swipe);
  if (const int swipe = SwordMobileTouch()) bus.Notify(ELogicalMessageType::SwordHorse, swipe);
}

int GestureManager::MountMobileTouch() {
  if (Input::touchCount() != 1 || !InputSystem::InputManager::Instance().isEnable) return kNoSwipe;
  const Engine::Touch touch = Input::GetTouch(0);
  if (touch.phase == Engine::TouchPhase::Began) m_fMountStarPos = touch.position;
  // The start stays put after a report, so travel of 120 and then 150 pixels counts as a swipe in
  // both frames.
  return touch.phase == Engine::TouchPhase::Moved ? Direction(m_fMountStarPos, touch.position) : kNoSwipe;
}

int GestureManager::ReadButton(int button, Vector2& start) {
  const Vector2 mouse(Input::mousePosition());
  if (Input::GetMouseButtonDown(button)) start = mouse;
  return Input::GetMouseButtonUp(button) ? Direction(start, mouse) : kNoSwipe;
}

int GestureManager::Direction(const Vector2& start, const Vector2& end) {
  const Vector2 travel = end - start;
  // Both limits are exclusive: a drift of exactly 50 or a travel of exactly 100 is no swipe. On a
  // screen 1920 wide, a drag from (960, 300) to (980, 450) drifts 20 and travels 150, which gives
  // `kSwipeUp`.
  if (!IsInSceneScaleArea(start) || std::abs(travel.x) >= kMaxDrift || std::abs(travel.y) <= kMinTravel)
    return kNoSwipe;
  return travel.y > 0.f ? kSwipeUp : kSwipeDown;
}

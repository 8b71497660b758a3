#include "world/input/local_player_input.h"

#include <optional>

#include "core/log/log_system.h"
#include "core/message/logical_message_notify.h"
#include "engine/controls/events/event_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/time.h"
#include "logic/utility/layers.h"
#include "scene/grid/scene_block_data.h"
#include "world/input/input_manager.h"
#include "world/input/scene_evt_input.h"
#include "world/objects/logic_object_manager.h"

using Engine::Camera;
using Engine::Input;
using Engine::RaycastHit;
using Engine::Time;
using InputSystem::InputEventType;
using InputSystem::InputManager;

namespace {

/// In unscaled seconds, so that the game's pace does not change what a click is, between the press and the release as
/// the device tells of them: on a slow frame rate a quick click can come up two frames after its press, and the
/// frames' own times would make it two frames long.
constexpr float kLongestClick = 0.2f;
constexpr float kPickDistance = 1000.f;

void Post(ELogicalMessageType type, const Any& value = {}) { LogicalMessageNotify::Instance().Notify(type, value); }

/// When the left button or the touch went down or came up: as the device tells, where the device made that change in
/// this frame, and now for an event that a script raises in the chain, which no device made.
float WhenItHappened(InputEventType type, int iTouch) {
  using enum InputEventType;
  const bool down = type == TouchDown || type == LeftMouseDown;
  if (type == LeftMouseDown || type == LeftMouseUp) {
    const bool changed = down ? Input::GetMouseButtonDown(0) : Input::GetMouseButtonUp(0);
    return changed ? Input::GetMouseButtonTime(0) : Time::unscaledTime();
  }
  if (iTouch < 0 || iTouch >= Input::touchCount()) return Time::unscaledTime();
  const Engine::Touch touch = Input::GetTouch(iTouch);
  return (down ? touch.phase == Engine::TouchPhase::Began : touch.isOver()) ? touch.time : Time::unscaledTime();
}

bool CastFromScreen(const Vector3& screenPoint, int layerMask, RaycastHit& hit) {
  const Ref<Camera> camera = Camera::main();
  return camera && Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kPickDistance, layerMask);
}

bool CastAtGround(const Vector3& screenPoint, RaycastHit& hit) {
  return CastFromScreen(screenPoint, GlobalData::Instance().m_iCollisionGround, hit);
}

/// Round the walk grid lies land with no floor, the hills and mountains at a scene's edge. A click there is taken where
/// it meets what keeps the camera out of them, or else where it comes down to the grid's level, so that it points the
/// way the walker is to go. Nothing within the grid: there the floor answers, and what hangs above it, such as a crown
/// seen from under it, is no place to walk to.
std::optional<Vector3> BeyondTheGrid(const Vector3& screenPoint) {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return std::nullopt;
  const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const SceneBlockData& blocks = SceneBlockData::Instance();
  RaycastHit hit;
  std::optional<Vector3> point;
  if (Engine::Physics::Raycast(ray, hit, kPickDistance, ELayerName::MaskOf(ELayerName::Trriger))) {
    point = hit.point;
  } else if (ray.direction.y < 0.f) {
    const float level = blocks.CellToWorldPos(Vector2::zero, false).y;
    point = ray.GetPoint((level - ray.origin.y) / ray.direction.y);
  }
  if (!point || blocks.cellSize() == 0.f || blocks.WorldPosInWorldRange(*point)) return std::nullopt;
  return point;
}

}  // namespace

const Ref<LocalMouseClickData>& LocalPlayerInput::ClickData() {
  static const auto& data = *new Ref<LocalMouseClickData>(New<LocalMouseClickData>());
  return data;
}

Ref<LocalMouseClickData> LocalPlayerInput::SetClickData(ECursorLevel flag, const Any& obj1, const Any& obj2) {
  const Ref<LocalMouseClickData>& data = ClickData();
  data->flag = flag;
  data->obj1 = obj1;
  data->obj2 = obj2;
  return data;
}

Vector3 LocalPlayerInput::GetMouseGroundPos() {
  RaycastHit hit;
  return CastAtGround(Input::mousePosition(), hit) ? hit.point : Vector3::zero;
}

void LocalPlayerInput::AddKeyEvent(Engine::KeyCode code, const InputSystem::OnKeyEvent& callBack) {
  if (!callBack) return LogSystem::LogError("AddKeyEvent Function Is Null, AddKeyEvent Failed");
  InputManager::Instance().Event()->KeyMgr()->AddKeyDownEvent(code, callBack);
}

void LocalPlayerInput::RemoveKeyEvent(Engine::KeyCode code) {
  InputManager::Instance().Event()->KeyMgr()->RemoveKeyDownEvent(code);
}

void LocalPlayerInput::Init() {
  InputManager::Instance().Event()->AddInputEvent({this, &LocalPlayerInput::OnEvent}, false);
  m_rayCastLayerMask = ELayerName::MaskOf(ELayerName::JueSe) | ELayerName::MaskOf(ELayerName::Item);
}

int LocalPlayerInput::OnEvent(InputEventType type, int iTouch) {
  using enum InputEventType;
  if (type == TouchDown || type == LeftMouseDown) {
    onClickDownTime = WhenItHappened(type, iTouch);
    Post(ELogicalMessageType::SceneLeftMouseDown);
  } else if (type == TouchUp || type == LeftMouseUp) {
    OnRelease(type, iTouch);
  } else if (type == RightMouseUp) {
    OnMouseRightButtonUp(Input::mousePosition());
  }
  return InputSystem::InputEventManager::kPassOn;
}

void LocalPlayerInput::OnRelease(InputEventType type, int iTouch) {
  onClickUpTime = WhenItHappened(type, iTouch);
  Post(ELogicalMessageType::SceneLeftMouseUp);
  if (onClickUpTime - onClickDownTime >= kLongestClick) return;
  onClickDownTime = 0.f;
  onClickUpTime = kNever;
  if (SceneEvtInput::Instance().IsEventOverUi(type, iTouch)) return;
  const bool isTouch = type == InputEventType::TouchUp && Input::touchCount() > 0;
  OnClickUp(isTouch ? Vector3(Input::GetTouch(iTouch).position) : Input::mousePosition());
}

bool LocalPlayerInput::OnClickUp(const Vector3& vMousePos) {
  const Pick pick = PickAt(vMousePos);
  if (pick.object || pick.level == ECursorLevel::Scene) Post(ELogicalMessageType::ClickObject, Describe(pick));
  return pick.level == ECursorLevel::SceneObject || pick.level == ECursorLevel::Scene;
}

bool LocalPlayerInput::OnMouseRightButtonUp(const Vector3&) { return false; }

void LocalPlayerInput::OnTimer(const Ref<UI::UIGUpdate::TimerHandler>&, const Any&) { ReferCursor(); }

void LocalPlayerInput::ReferCursor() {
  CheckMouseOverObj();
  if (Input::GetMouseButtonDown(0)) SetCursorPressed.TryInvoke(true);
  if (Input::GetMouseButtonUp(0)) SetCursorPressed.TryInvoke(false);
}

void LocalPlayerInput::CheckMouseOverObj() {
  if (Time::time() < m_nextMouseOverCheckTime) return;
  m_nextMouseOverCheckTime = Time::time() + MouseOverCheckTimeSpan;
  const auto events = Engine::EventSystem::current();
  if (!events) return;
  const Pick pick = events->IsPointerOverUi() ? Pick{ECursorLevel::UI} : PickAt(Input::mousePosition());
  const bool isSame =
      pick.level == m_mouseOver.level && pick.object == m_mouseOver.object && pick.ground.Equals(m_mouseOver.ground);
  if (pick.level == ECursorLevel::None || isSame) return;
  m_mouseOver = pick;
  Post(ELogicalMessageType::MouseOverObject, Describe(pick));
}

Any LocalPlayerInput::m_curMouseOverObj() const {
  return m_mouseOver.level == ECursorLevel::Scene ? Any::Of(m_mouseOver.ground) : Any(m_mouseOver.object.Lock());
}

LocalPlayerInput::Pick LocalPlayerInput::PickAt(const Vector3& screenPoint) const {
  if (!Camera::main()) return {};
  RaycastHit hit;
  if (CastFromScreen(screenPoint, m_rayCastLayerMask, hit)) {
    return {ECursorLevel::SceneObject, LogicObjectManager::Instance().FindLogicFromGameObject(&hit.collider->node())};
  }
  if (CastAtGround(screenPoint, hit)) return {ECursorLevel::Scene, nullptr, hit.point};
  if (const std::optional<Vector3> beyond = BeyondTheGrid(screenPoint)) return {ECursorLevel::Scene, nullptr, *beyond};
  return {ECursorLevel::Empty};
}

Ref<LocalMouseClickData> LocalPlayerInput::Describe(const Pick& pick) {
  switch (pick.level) {
    case ECursorLevel::Scene:
      return SetClickData(pick.level, Any::Of(pick.ground), SceneBlockData::Instance().isBolck(pick.ground));
    case ECursorLevel::Empty:
      return SetClickData(pick.level, Any::Of(Input::mousePosition()), true);
    default:
      return SetClickData(pick.level, pick.object.Lock(), {});
  }
}

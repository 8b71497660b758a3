#include "world/input/role_move_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "action/core/action_interface.h"
#include "core/message/logical_message_notify.h"
#include "engine/input/input.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/action/action_pool.h"
#include "scene/grid/scene_block_data.h"
#include "world/camera/third_person_camera.h"
#include "world/objects/internal/action_kinds.h"
#include "world/objects/player_object.h"
#include "world/ride/flying_controller.h"

using Engine::Input;
using Engine::Time;

namespace {

constexpr Vector3 kIdleStick = Vector3::one;
/// Whatever a script asks for.
constexpr int kMostSteps = 1000;

// The order decides ties, and so the path that the server is told.
constexpr Vector3 kNeighbours[] = {{0, 0, 1},  {-1, 0, 1}, {-1, 0, 0}, {-1, 0, -1},
                                   {1, 0, -1}, {1, 0, 0},  {1, 0, 1},  {0, 0, -1}};
constexpr Vector3 kSides[] = {Vector3::forward, Vector3::left, Vector3::back, Vector3::right};
/// The least share of a detour's length that it gains along the stick, about the sine of 5 degrees. A stick held
/// closer than that to square against a wall stops the walker, rather than sending it along the wall at full pace.
constexpr float kLeastHeadway = 0.087f;

Ref<FlyingAction> FlightOf(const CreatureObject& creature) { return Cast<FlyingAction>(creature.GetNowAction()); }

/// Steps are sums of floats, so equal ones differ in their last bits.
bool HaveSameDirection(const Vector3& a, const Vector3& b) {
  return (a.normalized() - b.normalized()).sqrMagnitude() < 1e-6f;
}

void PostKeyMove(bool moving) { LogicalMessageNotify::Instance().Notify(ELogicalMessageType::KeyMove, moving); }

}  // namespace

void RoleMoveManager::SetRockerDirection(Vector3 rd) {
  if (!RockerCheckCanMove()) return;
  const bool isFlying = static_cast<bool>(FlightOf(*PlayerObject::LocalPlayer()));
  const Ref<ThirdPersonCamera> camera = ThirdPersonCamera::Instance();
  const bool looksLevel = camera && camera->m_fFollowEulerX > FlyMinEulerX && camera->m_fFollowEulerX < FlyMaxEulerX;
  if (!isFlying || looksLevel) rd.y = 0.f;
  m_RockerDirection = rd.normalized();
  isFlying ? FlyingController::Instance().Flying(m_RockerDirection) : RockerMove();
}

void RoleMoveManager::CheckContinue() {
  if (Time::time() - m_ContinueTimes < CheckTimes) return;
  m_ContinueTimes = Time::time();
  if (!IsSteering() || m_RockerPath->empty()) return;
  const Ref<PlayerObject> player = PlayerObject::LocalPlayer();
  const Vector3 rest = m_RockerPath->items().back() - player->GetPosition();
  if (Vector2(rest.x, rest.z).magnitude() < MinCalDis * m_Step || IsIdle(player->GetNowAction())) RockerMove();
}

void RoleMoveManager::StopRockerMove() {
  if (m_RockerDirection == kIdleStick) return;
  m_RockerPath->Clear();
  m_RockerDirection = kIdleStick;
  const Ref<PlayerObject> player = PlayerObject::LocalPlayer();
  if (!player) return;
  FlightOf(*player) ? FlyingController::Instance().FlyingStop1(player) : ActionInterface::Instance().Idle(player);
}

void RoleMoveManager::RockerMove() {
  m_ContinueTimes = Time::time();
  if (!IsSteering()) return;
  FindRockerPath();
  if (m_RockerPath->Count() <= 1) return;
  SimpleRockerPath();
  for (const Vector3 point : std::vector(m_RockerPath->items())) AddMovePos(point.x, point.y, point.z);
  StartMove(PlayerObject::LocalPlayer(), true);
}

void RoleMoveManager::FindRockerPath() {
  if (!IsSteering()) return;
  Vector3 point = PlayerObject::LocalPlayer()->GetPosition();
  m_RockerPath->Clear();
  m_RockerPath->Add(point);
  for (int step = 0; step < MaxCheckNum && step < kMostSteps; ++step) {
    Vector3 next = point + m_RockerDirection * m_Step;
    if (!CanStep(point, next)) {
      next = FindPos(point);
      if (next == point) return;
    }
    m_RockerPath->Add(next);
    point = next;
  }
}

void RoleMoveManager::LateUpdate() {
  const Vector3 keys(Input::GetAxisRaw("Horizontal"), 0.f, Input::GetAxisRaw("Vertical"));
  if (keys != Vector3::zero && CanUseKeyMove) {
    const Ref<Engine::Camera> camera = Engine::Camera::main();
    if (!RockerCheckCanMove() || !camera) return;
    m_InputMove = true;
    if (Time::time() - m_NoticeTimes > NoticeKeyMoveTimes) {
      m_NoticeTimes = Time::time();
      PostKeyMove(true);
    }
    SetRockerDirection(camera->node().localToWorld().MultiplyVector(keys));
  } else if (std::exchange(m_InputMove, false)) {
    PostKeyMove(false);
    StopRockerMove();
  }
  CheckContinue();
}

bool RoleMoveManager::RockerCheckCanMove() const { return CanMove && PlayerObject::LocalPlayer(); }

bool RoleMoveManager::IsSteering() const { return RockerCheckCanMove() && m_RockerDirection != kIdleStick; }

bool RoleMoveManager::CanUsePos(const Vector3& pos) const { return BlockedProbes(pos) == 0; }

int RoleMoveManager::BlockedProbes(const Vector3& pos) const {
  const SceneBlockData& grid = SceneBlockData::Instance();
  const auto blocked =
      std::ranges::count_if(kSides, [&](const Vector3& side) { return grid.isBolck(pos + side * m_clearance); });
  return static_cast<int>(blocked) + (grid.isBolck(pos) ? 1 : 0);
}

// A walker may end up touching or inside what blocks it: set down there by a landing, a story or the server. Refusing
// every step from there would hold it fast, so from there a step is taken that leads no deeper in, also halfway, where
// a diagonal step would cut the corner of a blocked cell, and it walks out.
bool RoleMoveManager::CanStep(const Vector3& from, const Vector3& to) const {
  const int here = BlockedProbes(from), there = BlockedProbes(to);
  if (here == 0) return there == 0;
  return there <= here && BlockedProbes((from + to) * 0.5f) <= here;
}

Vector3 RoleMoveManager::NearestStandingPlace(const Vector3& pos, float reach) const {
  if (CanUsePos(pos)) return pos;
  const SceneBlockData& grid = SceneBlockData::Instance();
  const float cell = grid.cellSize() > 0.f ? grid.cellSize() : 0.5f;
  const int rings = static_cast<int>(reach / cell);
  // Ring by ring outwards, until no nearer place can lie on a ring further out.
  std::optional<Vector3> best;
  float bestDistance = 0.f;
  for (int ring = 1; ring <= rings && (!best || ring * cell < bestDistance); ++ring) {
    for (int dx = -ring; dx <= ring; ++dx) {
      for (int dz = -ring; dz <= ring; ++dz) {
        if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
        const Vector3 place(pos.x + dx * cell, pos.y, pos.z + dz * cell);
        const float distance = Vector2(place.x - pos.x, place.z - pos.z).magnitude();
        if (distance > reach || (best && distance >= bestDistance) || !grid.WorldPosInWorldRange(place) ||
            !CanUsePos(place)) {
          continue;
        }
        best = place;
        bestDistance = distance;
      }
    }
  }
  return best.value_or(pos);
}

// Only a detour that gains ground along the stick will do. From a point with no better way, a step across the stick or
// back would be answered by the step back: the path would pace between two cells, and the walker stride in place while
// the end of each new plan, made from where it stands, flipped between them.
Vector3 RoleMoveManager::FindPos(const Vector3& startPos) const {
  Vector3 best = startPos;
  float bestScore = kLeastHeadway;
  for (const Vector3& neighbour : kNeighbours) {
    const Vector3 offset = neighbour * m_Step;
    const float score = Vector3::Dot(m_RockerDirection, offset.normalized());
    if (!(score > bestScore) || !CanStep(startPos, startPos + offset)) continue;
    best = startPos + offset;
    bestScore = score;
  }
  return best;
}

void RoleMoveManager::SimpleRockerPath() {
  std::vector<Vector3>& path = m_RockerPath->items();
  if (path.size() < 4) return;
  for (size_t i = 1; i + 1 < path.size();) {
    if (HaveSameDirection(path[i] - path[i - 1], path[i + 1] - path[i])) {
      path.erase(path.begin() + i);
    } else {
      ++i;
    }
  }
}

void RoleMoveManager::AddMovePos(float x, float y, float z) {
  if (!m_MoveAction) m_MoveAction = ActionPool::Instance().GetObject<MovementAction>();
  m_MoveAction->AddMovePoint(x, y, z);
}

void RoleMoveManager::UpdateMovePosY(int index, float value) {
  if (m_MoveAction) m_MoveAction->UpdateMovePosY(index, value);
}

void RoleMoveManager::StartMove(const Ref<CreatureObject>& creatureObject, bool tellServer) {
  if (!creatureObject || !m_MoveAction) return;
  const Ref<MovementAction> move = std::exchange(m_MoveAction, nullptr);
  if (move->GetMovePointCount() == 1) {
    const Vector3 start = creatureObject->GetPosition();
    move->InsertMovePoint(0, start.x, start.y, start.z);
  }
  if (const Ref<FlyingAction> flight = FlightOf(*creatureObject)) {
    FlyingController::Instance().FlyingStop(creatureObject, false);
    for (const Vector3 point : std::vector(move->GetPath()->items())) flight->AddMovePos(point);
    flight->StartMove();
    return ActionPool::Instance().RecoverObject(move);
  }
  move->Init(creatureObject);
  move->SetIsRun(false);
  move->set_TargetID(0);
  move->set_IsTellServer(tellServer);
  creatureObject->AddAction(move);
}

void RoleMoveManager::SetModeAniName(int mode, const std::string& name, const std::string& modelName) {
  modeAniName[mode][name] = modelName;
  ++m_modeAniNamesRevision;
}

std::optional<std::string> RoleMoveManager::GetModeAniName(int mode, const std::string& name) const {
  const auto names = modeAniName.find(mode);
  if (names == modeAniName.end()) return std::nullopt;
  const auto found = names->second.find(name);
  return found == names->second.end() ? std::nullopt : std::optional(found->second);
}

std::string RoleMoveManager::GetAniName(const std::string& aniName) const {
  for (const auto& [mode, names] : modeAniName) {
    for (const auto& [name, replacement] : names) {
      if (replacement == aniName) return name;
    }
  }
  return aniName;
}

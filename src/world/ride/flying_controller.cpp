/*
 * Takes creatures into and out of flight and turns steering or a target into paths for their
 * `FlyingAction`. Free flight goes in short legs: the two channels set a direction, and `OnUpdate`
 * picks a new end point whenever the direction changes or the current leg is nearly done.
 * Auto-flight searches the grid once, follows the resulting path and ends through a callback. Both
 * share the local player's flight, so steering ends an auto-flight, and a halt clears the channels
 * as well. Height changes are passed on through `TelServerSelfHeight`, paths through `ReportPath`.
 */
#include "world/ride/flying_controller.h"

#include <algorithm>
#include <optional>

#include "action/skill/skill_action.h"
#include "core/frame/updater_manager.h"
#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "logic/action/action_pool.h"
#include "logic/utility/layers.h"
#include "scene/grid/astar_path_finder.h"
#include "scene/grid/scene_block_data.h"
#include "world/objects/internal/action_kinds.h"
#include "world/objects/player_object.h"
#include "world/ride/ride_message.h"

using Engine::Time;

namespace {

/// How far one channel aims ahead.
constexpr float kLookAhead = 10.f;
/// What is kept from obstacles.
constexpr float kClearance = 1.f;
/// A flyer that can go no further than this towards what is in its way is held up by it.
constexpr float kHeldUp = 0.1f;
/// How far past where it is held up a flyer looks for the top that it must rise over.
constexpr float kClimbLookAhead = 4.f;
/// How tall a flyer on its steed stands over its position.
constexpr float kBodyHeight = 2.5f;
/// How far over the flight's ceiling the search for that top starts.
constexpr float kProbeHeight = 1000.f;
constexpr float kLimitNoticeInterval = 3.f;
// Serves both as the least gain worth a climb and as the movement below which an axis counts as
// unchanged.
constexpr float kStuckTolerance = 0.01f;
constexpr int kMaxSearchSteps = 60000;

Ref<CreatureObject> LocalPlayer() { return PlayerObject::LocalPlayer(); }

Ref<FlyingAction> FlightOf(const Ref<CreatureObject>& creature) {
  return creature ? Cast<FlyingAction>(creature->GetNowAction()) : nullptr;
}

/// The nearest solid thing along the ray. A trigger only notices what enters it and stops no flight: a fog volume, or
/// a box that only the camera should meet, is flown through like air.
std::optional<Engine::RaycastHit> NearestSolid(const Ray& ray, float maxDistance, int layerMask) {
  // The first solid hit is taken as the nearest, so this rests on the hits coming in order of
  // distance.
  for (Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray, maxDistance, layerMask)) {
    if (!hit.collider->isTrigger) return std::move(hit);
  }
  return std::nullopt;
}

/// The local player's flight, between rise and descent.
Ref<FlyingAction> SteerableFlight() {
  const Ref<FlyingAction> flight = FlightOf(LocalPlayer());
  return flight && flight->CanMove() ? flight : nullptr;
}

// The comparison is exact, which suits points built from the same x and z, as `ClimbOver` and
// `FlyToHight` do.
bool IsVertical(const Vector3& a, const Vector3& b) { return a.x == b.x && a.z == b.z; }
bool IsOverGrid(const Vector3& point) { return SceneBlockData::Instance().WorldPosInWorldRange(point); }

// Removing first keeps a single registration when entry or exit is asked for repeatedly, so the
// handler does not run twice for one message.
void ListenOnce(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback) {
  bus.RemoveNotify(message, callback);
  bus.AddNotify(message, callback);
}

// Sends the flight's own list, so the path must have been set before.
void ReportPath(const Ref<CreatureObject>& player, const FlyingAction& flight) {
  player->SetMovePath(flight.targetPos);
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StartSelfMove,
                                          LogicSourceNotifyData::G(player, false, player->ClassType()));
}

}  // namespace

FlyingController::FlyingController()
    : RayCastLayerMask(ELayerName::MaskOf(ELayerName::JueSe) | ELayerName::MaskOf(ELayerName::Gantry)),
      finder(New<AStarPathFinder>()) {
  // `ForgetLastRun` is handed over along with the updater because this singleton outlives a run,
  // and its steering and callback must not leak into the next one.
  UpdaterManager::RegisterStandingUpdater({this, &FlyingController::OnUpdate}, "FlyingController",
                                          {this, &FlyingController::ForgetLastRun});
  finder->Init();
  finder->IsCanMoveInterface = {this, &FlyingController::CanMoveInterface};
}

void FlyingController::OnUpdate() {
  Update();
  const Creature player = LocalPlayer();
  if (AutoState && !FlightOf(player)) AutoFlyingCallBack(false);  // it was released in mid-air
  if (!GetMove()) return;
  if (!SteerableFlight()) return ClearChannels();

  const Vector3 nowPos = player->GetPosition();
  if (std::exchange(change, false)) {
    endPos = FindNextPos();
    FlyMove(player, nowPos, endPos);
  } else {
    // The next leg becomes due two frames' travel before the end, so that the flight does not
    // pause between legs. At speed 10 and 0.02 s a frame that is within 0.4 of `endPos`. A flyer
    // that is held up has `endPos` at its own position, so it looks for a way again every other
    // frame.
    change = Vector3::Distance(endPos, nowPos) < 2.f * Time::deltaTime() * player->GetMoveSpeed();
  }
}

bool FlyingController::CanEntryFlying(const CreatureObject& creature) const {
  const Ref<IObjectAction> action = creature.GetNowAction();
  return !IsAction<SkillAction>(action) && !IsAction<DieAction>(action) && !IsAction<FlyingAction>(action);
}

bool FlyingController::CanExitFlying(const Creature& creature) const {
  const Ref<FlyingAction> flight = FlightOf(creature);
  return flight && flight->CanDown();
}

bool FlyingController::EntryFlyAction(CreatureObject& creature, float entryHeight, int mode) {
  if (FlightOf(&creature)) return false;
  // Listens before the action is added, so that a message posted while it begins is not missed.
  if (PlayerObject::IsLocalPlayer(&creature))
    ListenOnce(creature, RideMessage::EntryFlyingMode, {this, &FlyingController::OnEntryFlyingMode});
  const Ref<FlyingAction> flight = ActionPool::Instance().GetObject<FlyingAction>();
  flight->Init(&creature);
  // Height and mode are set before `AddAction`, since the action may begin inside it.
  flight->entryHeight = entryHeight;
  flight->flyMode = mode;
  return creature.AddAction(flight);
}

bool FlyingController::ExitFlyAction(const Creature& creature, float exitHeight) {
  // Ends steering and auto-flight first. That may run a script's callback, so the flight is looked
  // up only afterwards.
  FlyingStop(creature, true);
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight) return false;
  flight->exitHeight = exitHeight;
  if (!flight->DownFloor()) return false;
  WatchForExit(creature);
  return true;
}

void FlyingController::RemoveFlyingMode(const Creature& creature) {
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight) return;
  WatchForExit(creature);
  flight->RemoveAction();
}

Ref<FlyingComponent> FlyingController::SetFlyModel(CreatureObject& creature, const std::string& modelPath,
                                                   const std::string& mpName) {
  const Ref<FlyingComponent> component = creature.GetOrAddComponent<FlyingComponent>();
  component->SetModel(modelPath, mpName, Vector3::zero);
  return component;
}

void FlyingController::TelServerSelfHeight(float flyheight) {
  const Creature player = LocalPlayer();
  if (!player) return;
  player->set_FlyHeight(flyheight);
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SetSelfHeight, flyheight);
}

void FlyingController::Flying(const Vector3& direction) { Steer(move1, curForward1, direction); }
void FlyingController::FlyingUpOrDown(const Vector3& direction) { Steer(move2, curForward2, direction); }

void FlyingController::FlyingStop1(const Creature& creature) {
  // A repeated stop does nothing, and the flight halts only if the other channel is idle too.
  // Otherwise it goes on in the remaining direction.
  if (!std::exchange(move1, false)) return;
  curForward1 = Vector3::zero;
  if (!move2) FlyingStop(creature, false);
}

void FlyingController::FlyingStop2(const Creature& creature) {
  if (!std::exchange(move2, false)) return;
  curForward2 = Vector3::zero;
  if (!move1) FlyingStop(creature, false);
}

void FlyingController::FlyingStop(const Creature& creature, bool checkMove) {
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight) return;
  // For other creatures emptying the path is enough; only the local player has channels, an
  // auto-flight and reports to settle.
  if (!PlayerObject::IsLocalPlayer(creature)) return flight->StopMove();
  if (checkMove && !GetMove() && !AutoState) return;
  HaltLocalPlayer(*flight);
  AutoFlyingCallBack(false);  // last, since the callback may set off again
}

bool FlyingController::GetMove() const { return move1 || move2; }
Vector3 FlyingController::GetFlyForward() const { return curForward1 + curForward2; }

// Aims ahead, then shortens the leg step by step: to the height range, to what is in the way, and
// to the grid. From (0, 50, 0) with the stick at (1, 0, 0) it aims at (10, 50, 0); with both
// channels at right angles the leg is about 14 long.
Vector3 FlyingController::FindNextPos() {
  const Vector3 from = LocalPlayer()->GetPosition();
  Limit limit = Limit::None;
  Vector3 next = from + GetFlyForward() * kLookAhead;
  ClampHeight(next, limit);
  // Taken anew from the clamped point, because clamping the height tilts the leg away from the
  // steered direction.
  const Vector3 direction = (next - from).normalized();
  float reach = Vector3::Distance(from, next);

  // The ray goes a clearance beyond the leg, so an obstacle just past its end counts too. For a
  // leg of 10, a hit at 10.5 leaves 9.5, one at 6 leaves 5, and one at 0.5 leaves 0.
  if (const auto hit = NearestSolid({from, direction}, reach + kClearance, ~RayCastLayerMask)) {
    reach = std::max(hit->distance - kClearance, 0.f);
    next = from + direction * reach;
    ClampHeight(next, limit);
    // Short of the clearance by a float's error, the flyer creeps on by ever smaller steps: it is held up there too.
    if (reach < kHeldUp) {
      // The climb is returned as it is: it goes straight up, so it does not leave the flyer's grid
      // cell, and no limit is reported for it.
      if (const auto over = ClimbOver(from, hit->point)) return *over;
    }
    if (reach == 0.f) limit = Limit::Obstacle;
  }
  if (!IsOverGrid(next)) {
    // Walks back towards the flyer one unit at a time until the point is over the grid, in 20
    // steps at most. If none is, the flyer stays where it is and the edge is reported as an
    // obstacle.
    reach = std::min(2.f * kLookAhead, reach);  // bounds the loop, whatever scripts have set
    do {
      reach = std::max(reach - 1.f, 0.f);
      next = from + direction * reach;
    } while (reach > 0.f && !IsOverGrid(next));
    if (reach == 0.f) limit = Limit::Obstacle;
  }
  if (limit != Limit::None) ReportLimit(limit, from, next);
  return next;
}

// A flyer held up by a tree's crown or a rise of the ground goes up over it, as high as its top ahead and the
// clearance, and then on: the stick alone flies level, and the camera's pitch that would tilt it up is seldom at hand.
// What rises higher above it than the climb allows, a wall or a mountain, still stops it.
std::optional<Vector3> FlyingController::ClimbOver(const Vector3& from, const Vector3& blocked) const {
  if (MAX_CLIMB_HEIGHT <= 0.f) return std::nullopt;
  const Vector3 ahead = Vector3(blocked.x - from.x, 0.f, blocked.z - from.z).normalized();
  // From high over anything, since a ray that starts within a solid does not see it.
  const float probe = std::max(MAX_FLY_HEIGHT, from.y) + kProbeHeight;
  std::optional<float> top;
  // Samples five columns, from the point of the hit to 4 units behind it, and keeps the highest
  // top, so that the climb also clears a crown that rises further in.
  for (float step = 0.f; step <= kClimbLookAhead; step += 1.f) {
    const Vector3 at = blocked + ahead * step;
    // The ray ends at the flyer's own height, so whatever lies wholly below it is not found.
    if (const auto hit = NearestSolid({{at.x, probe, at.z}, Vector3::down}, probe - from.y, ~RayCastLayerMask)) {
      top = std::max(top.value_or(hit->point.y), hit->point.y);
    }
  }
  if (!top) return std::nullopt;
  // With the flyer at 50 and the highest top at 53, the goal is 54, which needs a
  // `MAX_CLIMB_HEIGHT` of at least 4.
  const float height = *top + kClearance;
  // A goal that brings no real gain is refused, or the flyer would be sent up again and again
  // without moving.
  if (height <= from.y + kStuckTolerance || height > std::min(MAX_FLY_HEIGHT, from.y + MAX_CLIMB_HEIGHT)) {
    return std::nullopt;
  }
  // Over the flyer's own colliders, its steed's and those that scripts give it.
  const Vector3 head = from + Vector3::up * kBodyHeight;
  // The way up must be free for the head and a clearance. Rising from 50 to 54, the head is at
  // 52.5 and 2.5 units above it are checked; for a goal of 51.2 the result is negative and no ray
  // is needed.
  const float overHead = height + kClearance - head.y;
  if (overHead > 0.f && NearestSolid({head, Vector3::up}, overHead, ~RayCastLayerMask)) return std::nullopt;
  return Vector3(from.x, height, from.z);
}

void FlyingController::FlyMovePosToPos(const Creature& creature, const Vector3& start, const Vector3& end) {
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight) return;
  // Emptied first, so that the path consists of these two points alone.
  flight->StopMove();
  flight->AddMovePos(start);
  flight->AddMovePos(end);
  flight->StartMove();
}

void FlyingController::FlyMoveForPath(const Creature& creature, const Path& path) {
  if (const auto flight = FlightOf(creature)) flight->SetTargetPos(path);
}

void FlyingController::FlyToHight(const Creature& creature, float height) {
  if (!creature) return;
  const Vector3 at = creature->GetPosition();
  // If the creature is at that height already, the two points coincide and `StartMove` empties the
  // path, so it stays put.
  FlyMovePosToPos(creature, at, {at.x, height, at.z});
}

void FlyingController::TelServerMovePath(const Creature& creature, const Path& path) {
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight || !PlayerObject::IsLocalPlayer(creature)) return;
  flight->SetTargetPos(path);
  // Comes after `SetTargetPos`, since the report reads the path from the flight.
  ReportPath(creature, *flight);
}

void FlyingController::TelServerMovePath(const Creature& creature, const Vector3& start, const Vector3& end) {
  const Ref<FlyingAction> flight = FlightOf(creature);
  if (!flight || !PlayerObject::IsLocalPlayer(creature)) return;
  FlyMovePosToPos(creature, start, end);
  ReportPath(creature, *flight);
}

bool FlyingController::FlyMove(const Creature& creature, const Vector3& start, const Vector3& end) {
  if (start == end || !FlightOf(creature)) return false;
  if (IsVertical(start, end)) {
    FlyMovePosToPos(creature, start, end);
    // The fly height becomes that of the leg's end at once, not on arrival; `HaltLocalPlayer`
    // corrects it if the leg is cut short.
    if (PlayerObject::IsLocalPlayer(creature)) TelServerSelfHeight(end.y);
  } else {
    TelServerMovePath(creature, start, end);
  }
  return true;
}

bool FlyingController::AutoFlying(const Vector3& target, const MovementActionEndCallBack& callBack, const Any& param) {
  // The earlier auto-flight hears of its failure before the new callback is stored; the other way
  // round, the new one would be called and lost.
  if (AutoState) AutoFlyingCallBack(false);
  AutoMoveCallBack = callBack;
  CallBackParam = param;

  if (const Ref<FlyingAction> flight = SteerableFlight()) {
    const Creature player = LocalPlayer();
    const Vector3 from = player->GetPosition();
    // Must be set before the search, which asks `CanMoveInterface` about each cell against this
    // height.
    targetHeight = target.y;
    // Subscribes before the flight sets off, so that an end posted while it starts is heard.
    BeginAutoFlight(*player);
    if (IsVertical(from, target)) {
      if (FlyMove(player, from, target)) return true;
    } else if (FlyingSearchPath(player, from, target)) {
      // In the target's cell already: the callback reports success at once, and the result is
      // still true.
      if (!AutoFlyAlongSearchPath(player, *flight)) AutoFlyingCallBack(true);
      return true;
    }
  }
  // Reached without a steerable flight, without a way, or when there is nowhere to go. It also
  // takes back what `BeginAutoFlight` set up.
  AutoFlyingCallBack(false);
  return false;
}

void FlyingController::AutoFlyingCallBack(bool search) {
  // Callback, parameter, subscriptions and state are all cleared before the call. So a callback
  // may start another auto-flight from within, and none is called twice.
  const auto callBack = std::exchange(AutoMoveCallBack, nullptr);
  const Any param = std::exchange(CallBackParam, {});
  m_autoFlightSubscriptions.WithdrawAll();
  AutoState = false;
  callBack.TryInvoke(search, LocalPlayer(), param);
}

bool FlyingController::FlyingSearchPath(const Creature& creature, const Vector3& start, const Vector3& target) {
  const SceneBlockData& grid = SceneBlockData::Instance();
  // The found path stays in the finder, where `GetSearchPath` reads it, so the two must be called
  // with no other search between them.
  return FlightOf(creature) && IsOverGrid(start) && IsOverGrid(target) &&
         finder->SearchPathCloseEnd(grid.WorldPosToCell(start), grid.WorldPosToCell(target), kMaxSearchSteps);
}

void FlyingController::GetSearchPath(const CreatureObject& creature, const Path& path) const {
  path->Clear();
  for (const Vector2& cell : finder->path()) {
    const Vector3 centre = SceneBlockData::Instance().CellToWorldPos(cell, false);
    path->Add({centre.x, creature.FlyHeight(), centre.z});
  }
}

void FlyingController::AdjustPathHeight(const Path& path, float height) const {
  // Points are only raised, never lowered. With a fly height of 30 and a target at 50, all points
  // go to 50 and the player's position is put in front, so the first leg climbs from 30; with a
  // target at 20 they stay at 30.
  for (Vector3& point : path->items()) point.y = std::max(point.y, height);
  if (const Creature player = LocalPlayer(); player && height > player->GetPosition().y) {
    path->Insert(0, player->GetPosition());
  }
}

bool FlyingController::CanMoveInterface(int x, int y) const {
  const float height = SceneBlockData::Instance().GetFlyGroundHeight(x, y);
  // A height of exactly 0 passes whatever the target height, while a negative or the largest float
  // value is refused. In between the ground must not rise over the target height: for a target at
  // 40, a cell of 35 is open and one of 45 is closed.
  return height > 0.f && height < std::numeric_limits<float>::max() ? height <= targetHeight : height == 0.f;
}

Ref<MountObject> FlyingController::GetMountObject(const LoadMountCallBack& callBack, bool bCanPool) {
  return m_pool.GetPartNode(callBack, bCanPool);
}

void FlyingController::ReleaseMountObject(const Ref<MountObject>& obj) {
  MountObjectController::Instance().ReleaseMountObject(obj);
}

void FlyingController::Update() { m_pool.Update(); }

void FlyingController::ClearMemory() {
  FlyingComponent::ClearMemory();
  m_pool.Clear();
}

void FlyingController::OnEntryFlyingMode(const Any&, const Any&) {
  const Creature player = LocalPlayer();
  if (!player) return;
  // Listens for one entry only; `EntryFlyAction` registers it anew for the next flight.
  player->RemoveNotify(RideMessage::EntryFlyingMode, {this, &FlyingController::OnEntryFlyingMode});
  TelServerSelfHeight(player->FlyHeight());
}

void FlyingController::OnExitFlyingMode(const Any&, const Any&) {
  const Creature player = LocalPlayer();
  if (!player) return;
  player->RemoveNotify(RideMessage::ExitFlyingMode, {this, &FlyingController::OnExitFlyingMode});
  // A height of 0 also shuts out free flight, since `Steer` turns away a player who has it.
  TelServerSelfHeight(0.f);
}

void FlyingController::OnAutoFlyingEnd(const Any&, const Any&) { AutoFlyingCallBack(true); }

void FlyingController::WatchForExit(const Creature& creature) {
  if (PlayerObject::IsLocalPlayer(creature))
    ListenOnce(*creature, RideMessage::ExitFlyingMode, {this, &FlyingController::OnExitFlyingMode});
}

void FlyingController::Steer(bool& channel, Vector3& forward, const Vector3& direction) {
  if (!SteerableFlight() || LocalPlayer()->FlyHeight() == 0.f) return;
  const Vector3 unit = direction.normalized();
  // Only a changed direction calls for a new leg at once. A stick held still can report each frame
  // without restarting the path.
  if (std::exchange(forward, unit) != unit) change = true;
  channel = true;
  // Steering takes over from an auto-flight, whose callback gets a failure. It comes last because
  // that callback may act on the controller.
  AutoFlyingCallBack(false);
}

void FlyingController::ForgetLastRun() {
  ClearChannels();
  change = false;
  notilyTime = 0.f;
  AutoMoveCallBack = nullptr;
  CallBackParam = {};
  m_autoFlightSubscriptions.WithdrawAll();
  AutoState = false;
}

void FlyingController::ClearChannels() {
  move1 = move2 = false;
  curForward1 = curForward2 = Vector3::zero;
}

void FlyingController::HaltLocalPlayer(FlyingAction& flight) {
  // The height actually reached replaces the one announced at the start of a vertical leg: stopped
  // at 35 on the way from 20 to 60, the player gets 35. Later search paths are laid at this
  // height.
  const float height = LocalPlayer()->GetPosition().y;
  ClearChannels();
  flight.StopMove();
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StopSelfMove);
  TelServerSelfHeight(height);
}

void FlyingController::ClampHeight(Vector3& point, Limit& limit) const {
  // Within the range `limit` is left as it was, so a limit found by an earlier call survives a
  // second one.
  if (point.y > MAX_FLY_HEIGHT) {
    point.y = MAX_FLY_HEIGHT;
    limit = Limit::TooHigh;
  } else if (point.y < MIN_FLY_HEIGHT) {
    point.y = MIN_FLY_HEIGHT;
    limit = Limit::TooLow;
  }
}

/// One unchanged axis is enough, so a level or a vertical flight hears of its limit early. Scripts expect that.
void FlyingController::ReportLimit(Limit limit, const Vector3& from, const Vector3& to) {
  const Vector3 step = Vector3::Abs(to - from);
  // The smallest of the three changes decides. A level step of (10, 0, 10) is reported, a slanted
  // one of (5, 5, 5) is not. A suppressed notice does not restart the interval.
  if (Time::time() - notilyTime <= kLimitNoticeInterval || std::min({step.x, step.y, step.z}) > kStuckTolerance) return;
  notilyTime = Time::time();
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::FlyingLimit, static_cast<int>(limit));
}

void FlyingController::BeginAutoFlight(CreatureObject& player) {
  m_autoFlightSubscriptions.WithdrawAll();
  // Leaving flight counts as an arrival here, so the callback gets true. `ExitFlyAction` does not
  // come to that, since it has already ended the auto-flight with a failure.
  for (const std::string_view message : {RideMessage::FlyingMoveEnd, RideMessage::ExitFlyingMode}) {
    m_autoFlightSubscriptions.Add(player, message, {this, &FlyingController::OnAutoFlyingEnd});
  }
  AutoState = true;
}

/// False when the player is in the target's cell already.
bool FlyingController::AutoFlyAlongSearchPath(const Creature& player, FlyingAction& flight) {
  const Path path = New<List<Vector3>>();
  GetSearchPath(*player, path);
  AdjustPathHeight(path, targetHeight);
  // The flight would empty a path whose first two points coincide, so such a path is not sent. In
  // the target's cell but below its height, the point that `AdjustPathHeight` put in front makes
  // it two, and the player still climbs.
  if (path->Count() >= 2 && path->At(0) != path->At(1)) {
    TelServerMovePath(player, path);
    return true;
  }
  // Whatever path the player was still following is stopped, or it would carry them away from a
  // target already reached.
  if (flight.targetPos && !flight.targetPos->empty()) HaltLocalPlayer(flight);
  return false;
}

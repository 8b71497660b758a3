/*
 * Moves the head of a flock from one random point to the next and keeps its boids in line with its
 * settings. InitData comes first and fixes the origin, the height limits and the boids; StartMove
 * then lets OnUpdate wander. The model may arrive before or after the boids, so both GetNewItem
 * and UseModel hand it over. The count, the scale and the heights each have a private copy of what
 * was last applied, and OnUpdate passes on what differs. Free makes the head ready for another
 * InitData, while Release is final.
 */
#include "scene/flock/flock_control.h"

#include "base/math/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/utility/layers.h"
#include "scene/flock/flock_pool.h"

namespace Flock {
namespace {

constexpr float kProbeHeight = 1000.f;
constexpr float kProbeLength = 2000.f;
constexpr float kArrivalDistance = 5.f;
constexpr float kTurnRate = 2.f;

/// The height of what lies below `above` or, failing that, over `below`.
std::optional<float> FindSurface(const Vector3& above, const Vector3& below, int mask) {
  Engine::RaycastHit hit;
  const bool found = Engine::Physics::Raycast({above, Vector3::down}, hit, kProbeLength, mask) ||
                     Engine::Physics::Raycast({below, Vector3::up}, hit, kProbeLength, mask);
  return found ? std::optional(hit.point.y) : std::nullopt;
}

}  // namespace

template <class F>
void FlockControl::ForEachItem(F visit) {
  for (int i = 0; i < itemList->Count(); ++i) {
    if (const Ref<FlockItem> item = itemList->At(i)) visit(*item);
  }
}

void FlockControl::InitData() {
  // Free clears the flag, so a head from the pool goes through all of this again.
  if (std::exchange(isInit, true)) return;
  MaxLayerMaskValue = ELayerName::MaskOf(MaxYLayer);
  MinLayerMaskValue = ELayerName::MaskOf(MinYLayer);
  OPos = node().position();
  // Needs the masks and the origin from above, and must precede the boids, which copy the heights
  // when they are made.
  RefreshMaxAndMinHeight();
  SetItemCount(item_count);
}

// ----- The model

void FlockControl::LoadItem() {
  if (itemGo || Item_path.empty() || !loadFlockItem) return;
  if (const auto model = loadFlockItem(Item_path, this)) UseModel(*model);
}

bool FlockControl::AsyncLoadNotify(const Ref<Object>& resObj, const std::string&, const Any&) {
  const auto model = Cast<Engine::Node>(resObj);
  // A model can arrive late, when the head has one already or is gone; false says that it was not
  // taken.
  if (!model || itemGo || m_released || IsDestroyed()) return false;
  UseModel(*model);
  return true;
}

// Nothing to undo: itemGo is still null, so another LoadItem asks again.
void FlockControl::AsyncLoadError(const std::string&, const Any&, const std::string&) {}

void FlockControl::UseModel(const Engine::Node& model) {
  itemGo = model.CloneDetached();
  // Hidden, because it serves only as the template that the boids clone.
  itemGo->SetActive(false);
  itemGo->SetParent(&node(), /*keepWorldPose=*/false);
  itemGo->set_localPosition(Vector3::zero);
  itemGo->set_rotation(Quaternion::identity);
  // Reaches the boids made before the model came; those that have one ignore it.
  ForEachItem([&](FlockItem& item) { item.SetItemObject(itemGo); });
}

// ----- The boids

void FlockControl::SetItemCount(int count) {
  if (count < 0) return;
  if (count > kMaxItems) {
    // Puts the last good count back before throwing, or ApplyChangedSettings would throw again in
    // every frame.
    item_count = tempCount;
    throw OutOfRange("a flock of {} is too large", count);
  }
  for (int missing = count - itemList->Count(); missing > 0; --missing) itemList->Add(GetNewItem());
  while (itemList->Count() > count) {
    const Ref<FlockItem> item = itemList->items().back();
    itemList->items().pop_back();
    if (item) item->Free();
    FlockPool::Instance().RecoveryFlackItem(item);
  }
  item_count = tempCount = count;
}

Ref<FlockItem> FlockControl::GetNewItem() {
  const Ref<FlockItem> item = FlockPool::Instance().GetFlackItem(Item_path);
  item->node().set_name(node().name() + "_item");
  item->node().set_position(node().position());
  // Must come before StartMove, which inverts randomFreq: a boid from the pool still holds the
  // inverted value of its last use.
  item->TakeSteering(*this);
  item->MaxHeight = MaxHeight;
  item->MinHeight = MinHeight;
  item->set_ItemScale(tempScale);
  item->SetHeadControl(this);
  item->StartMove();
  // Does nothing while the template is still loading; UseModel makes up for it.
  item->SetItemObject(itemGo);
  return item;
}

void FlockControl::RefreshAllItemConfig() {
  ForEachItem([&](FlockItem& item) { item.TakeSteering(*this); });
}

void FlockControl::SetItemScale(float scale) {
  Item_Scale = tempScale = scale;
  ForEachItem([&](FlockItem& item) { item.set_ItemScale(scale); });
}

void FlockControl::SetItemMaxHeight(float height) {
  MaxHeight = tempMaxHeight = height;
  ForEachItem([&](FlockItem& item) { item.MaxHeight = height; });
}

void FlockControl::SetItemMInHeight(float height) {
  MinHeight = tempMinHeight = height;
  ForEachItem([&](FlockItem& item) { item.MinHeight = height; });
}

void FlockControl::ApplyChangedSettings() {
  // Each setter also updates the stored copy, so a change is applied once. Heights found by
  // RefreshMaxAndMinHeight leave the copies behind, and so reach the existing boids here.
  if (item_count != tempCount) SetItemCount(item_count);
  if (Item_Scale != tempScale) SetItemScale(Item_Scale);
  if (MaxHeight != tempMaxHeight) SetItemMaxHeight(MaxHeight);
  if (MinHeight != tempMinHeight) SetItemMInHeight(MinHeight);
}

// ----- Wandering

void FlockControl::RefreshMaxAndMinHeight() {
  MaxHeight = GetMaxHeight(OPos);
  MinHeight = GetMinHeight(OPos);
}

float FlockControl::GetMaxHeight(const Vector3& at) const {
  const Vector3 sky(at.x, kProbeHeight, at.z);
  // Looks down from 1000 to -1000, then up from 1000 to 3000. Without a hit there is no ceiling.
  return FindSurface(sky, sky, MaxLayerMaskValue).value_or(FLT_MAX);
}

float FlockControl::GetMinHeight(const Vector3& at) const {
  // Starts one unit above the point, so that a floor level with it is still hit.
  return FindSurface(at + Vector3::up, at + Vector3::down, MinLayerMaskValue).value_or(-FLT_MAX);
}

void FlockControl::StartMove() {
  if (std::exchange(isMove, true)) return;
  RefreshAllItemConfig();
  CalcNextPos();
}

void FlockControl::StopMove() { isMove = false; }

void FlockControl::CalcNextPos() {
  for (int axis = 0; axis < 3; ++axis) {
    // Up to half the size either way: with a size of 10 around 20, from 15 to 25.
    NextMovementPositoin[axis] = OPos[axis] + BoundSize[axis] * Engine::Random::Range(-0.5f, 0.5f);
  }
  // KeepWithinHeights holds the head between the same limits, so a target beyond them might never
  // come within reach.
  NextMovementPositoin.y = WithinHeights(NextMovementPositoin.y);
}

void FlockControl::OnUpdate() {
  if (!isMove || !isInit) return;
  Wander(Engine::Time::deltaTime());
  ApplyChangedSettings();
}

void FlockControl::Wander(float deltaTime) {
  Engine::Node& self = node();
  self.Translate(Vector3::forward * (Speed * deltaTime));
  const Quaternion toTarget = Quaternion::LookRotation(NextMovementPositoin - self.position());
  // Turns by a share of what is left: at 0.02 s a frame, 2 * 0.02 = 4%, which gives a curved path.
  self.set_rotation(Quaternion::Slerp(self.rotation(), toTarget, kTurnRate * deltaTime));
  KeepWithinHeights();
  if (Vector3::Distance(self.position(), NextMovementPositoin) <= kArrivalDistance) CalcNextPos();
}

// ----- The end

void FlockControl::Free() {
  isInit = isMove = false;
  SetItemCount(0);
}

void FlockControl::Release() {
  // Set first, so that a model still loading is refused and the pool no longer accepts this head.
  m_released = true;
  isMove = false;
  ForEachItem([](FlockItem& item) { item.Release(); });
  itemList->Clear();
  node().Destroy();
}

void FlockControl::DropReferences() {
  itemList->Clear();
  itemGo = nullptr;
}

}  // namespace Flock

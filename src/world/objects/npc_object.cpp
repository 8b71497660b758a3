/*
 * Runs an NPC from its start to its release, and hangs hurt capsules on the nodes of its body.
 * `setRelese` either releases it or sets a delay, which `Update` watches. `Release` resets the
 * fields, because the pool hands the same object out again.
 */
#include "world/objects/npc_object.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/log/log_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/mount/mount_point_manager.h"
#include "world/objects/npc_animation_comp.h"

using namespace Engine;

namespace {

struct HurtCapsule {
  std::string node;
  Vector3 center;
  float radius;
  float height;
  int axis;
};

// The fields are node, centre x, y, z, radius, height and axis: "Hip_0_1_0_0.5_2_1" is a capsule
// on `Hip` around (0, 1, 0), with radius 0.5, height 2 and axis 1. A node name with an underscore
// would shift the numbers, and fields after the seventh are ignored.
std::optional<HurtCapsule> ParseHurtCapsule(std::string_view entry) {
  const std::vector<std::string> fields = Text::Split(entry, '_');
  if (fields.size() < 7) return std::nullopt;
  float numbers[5];
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const auto number = Text::TryParse<float>(fields[i + 1]);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    numbers[i] = *number;
  }
  const auto axis = Text::TryParse<uint16_t>(fields[6]);
  if (!axis || *axis > 2) return std::nullopt;
  return HurtCapsule{fields[0], {numbers[0], numbers[1], numbers[2]}, numbers[3], numbers[4], *axis};
}

}  // namespace

NpcObject::NpcObject() { m_eClass = ELogicalClass::Npc; }

void NpcObject::Init() {
  m_classType = ELogicalClass::Npc;  // not at release: scripts still ask when they hear that it is pooled
  set_IsCanPlayIdle(true);
  // A reused object that still has its component keeps it.
  if (!m_animComp) m_animComp = New<NpcAnimationComp>();
  RoleObject::Init();
}

void NpcObject::PostCreate(bool isToReady) {
  RequestModel(isToReady, "npc");
  m_RenderObject->set_name("Npc");
}

void NpcObject::Release() {
  // The fields are reset after the base release, which may drop the last other reference.
  const Ref<NpcObject> self = this;
  RoleObject::Release();
  bIsCreate = bIsSitWhenCreate = isCollect = false;
  m_npcType = hurtPointType = 0;
  dieTime = 0.f;
  // Not positive, so `Update` takes it as no timed release.
  delTime = -1.f;
  hurtPointIDs.clear();
}

void NpcObject::Update() {
  const Ref<NpcObject> self = this;
  RoleObject::Update();
  // With a death at 10 and a delay of 3, the release comes in the first update after 13.
  if (delTime > 0.f && Time::time() - dieTime > delTime && m_RenderObject) Release();
}

void NpcObject::SetClassType(const std::string& classType) { m_classType = classType; }

void NpcObject::setRelese(bool isDeath, float fTime) {
  if (!IsRunning()) return;  // a late call must not doom the object's next use
  // The first positive delay stands: after 3, a later call with 5 changes nothing.
  if (delTime <= 0.f) delTime = fTime;
  // A death only notes the time. Without a positive delay the body stays until another call
  // releases it.
  if (isDeath) {
    dieTime = Time::time();
    return;
  }
  set_UniquelyID(0);
  if (delTime <= 0.f) Release();
}

void NpcObject::SetHurtCapsuleCollider(const std::string& sccInfo) {
  // The capsules need the body's nodes, so a call before the body has arrived has no effect.
  if (!m_MainBody) return;
  // Empty entries are skipped, so a trailing '|' does no harm, and a malformed one is logged
  // without stopping the rest.
  for (const std::string& entry : Text::Split(sccInfo, '|', Text::Empty::Skip)) {
    const std::optional<HurtCapsule> shape = ParseHurtCapsule(entry);
    if (!shape) {
      LogSystem::LogError("Malformed hurt capsule \"{}\" of npc {}", entry, TableID());
      continue;
    }
    const Ref<Node> node = MountPointManager::Instance().FindChildTransform(m_MainBody, shape->node);
    if (!node) return;
    const Ref<CapsuleCollider> capsule = node->AddComponent<CapsuleCollider>();
    capsule->set_center(shape->center);
    capsule->set_radius(shape->radius);
    capsule->set_height(shape->height);
    capsule->set_direction(shape->axis);
    capsule->isTrigger = true;
    OwnCollider(capsule);
  }
}

/*
 * Brings a role into and out of use, and answers questions about its move path. The path getters
 * check the index through `HasMovePos` and fall back to the role's own position or heading when
 * the point does not exist.
 */
#include "world/objects/role_object.h"

#include "core/log/log_system.h"
#include "logic/utility/layers.h"
#include "net/net_base_utils.h"

RoleObject::RoleObject() { m_eClass = "RoleObject"; }

void RoleObject::Init() {
  DropActions(true);  // a script may have offered some while it was pooled
  // Must follow `DropActions`, which would otherwise throw this action away too. Without the hook
  // no starting action is set here.
  if (TakeIdleAction) m_nowAction = TakeIdleAction();
  set_Layer(ELayerName::GetLayerByName(ELayerName::JueSe));
  SceneObject::Init();
}

void RoleObject::Release() {
  shadowType = 1;
  SceneObject::Release();
}

// A missing path counts as empty, which keeps the other getters from touching a null `m_MovePath`.
int RoleObject::GetMovePathCount() const { return m_MovePath ? m_MovePath->Count() : 0; }

Vector3 RoleObject::GetMovePosByIndex(int index) const {
  return HasMovePos(index) ? m_MovePath->At(index) : GetPosition();
}

void RoleObject::GetMovePosXYZByIndex(int index, float& x, float& y, float& z) const {
  // The error is only logged; the caller still gets the role's current position.
  if (!HasMovePos(index)) LogSystem::LogError("find pos out size");
  const Vector3 point = GetMovePosByIndex(index);
  x = point.x, y = point.y, z = point.z;
}

float RoleObject::GetAngleY360ByForward() const { return NetBaseUtils::angle_Y360(Vector3::right, GetForward()); }

float RoleObject::GetAngleY360ByMovePath() const {
  // A direction needs two points, and if index 1 exists, so does index 0. A path of one point
  // gives the present heading.
  if (!HasMovePos(1)) return GetAngleY360ByForward();
  return NetBaseUtils::angle_Y360(Vector3::right, m_MovePath->At(1) - m_MovePath->At(0));
}

bool RoleObject::HasMovePos(int index) const { return index >= 0 && index < GetMovePathCount(); }

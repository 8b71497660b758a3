#pragma once

#include <string>
#include <typeinfo>

#include "base/ref.h"
#include "logic/utility/physics_util.h"

class CreatureObject;

namespace RoleAction {

inline constexpr float kGravity = -9.8f;

inline bool IsFinite(const Vector3& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

inline Vector3 Level(const Vector3& vector) { return {vector.x, 0.f, vector.z}; }

/// The point `clearance` above the floor there. Where there is no floor, its own height stands for one.
inline Vector3 OnGround(const Vector3& point, float clearance = 0.f) {
  return {point.x, PhysicsUtil::GetGroundHeight(point) + clearance, point.z};
}

/// Subclasses do not match.
template <class T, class U>
bool IsExactly(const Ref<U>& object) {
  return object && typeid(*object.identity()) == typeid(T);
}

/// The leased object while it is in the world, or else nothing.
template <class T>
Ref<T> Living(const Lease<T>& lease) {
  Ref<T> object = lease.Lock();
  return object && object->IsRunning() ? object : nullptr;
}

/// Does nothing without a creature or an animation component.
void SetAnimationSpeed(const Ref<CreatureObject>& creature, float factor);

/// At most seven significant digits, without trailing zeros.
std::string ShortFloatText(float value);

}  // namespace RoleAction

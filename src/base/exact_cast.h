#pragma once

#include <type_traits>
#include <typeinfo>

#include "base/object.h"
#include "base/ref.h"

/// The same object as a `T`, for a `T` that no class derives from; empty when it is absent or no `T`. It compares the
/// object's own type with `T`, which costs a few instructions, where `Cast` searches the object's line of classes:
/// some hundred instructions for a world object, paid for each one that a release hands to its pool.
template <class T, class U>
Ref<T> ExactCast(const Ref<U>& ref) {
  static_assert(std::is_final_v<T> && std::is_base_of_v<Object, T>, "only a final class is found by its own type");
  if (!ref) return nullptr;
  Object* const object = ref.identity();
  return typeid(*object) == typeid(T) ? Ref<T>(static_cast<T*>(object)) : nullptr;
}

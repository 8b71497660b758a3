#pragma once

#include "base/object.h"

/// The base of a manager that exists once: `class FileSystem : public CoreSingleton<FileSystem>`. `T` may keep its
/// constructor private and declare `friend CoreSingleton;`.
template <class T, class Base = Object>
class CoreSingleton : public Base {
 public:
  /// Made on first use, from any thread, and never freed, so it outlasts every static. If the constructor throws, the
  /// next call tries again.
  PROPERTY static T& Instance() {
    static T* const instance = [] {
      Detail::Construction construction;
      return new T;
    }();
    return *instance;
  }
};

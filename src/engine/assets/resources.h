#pragma once

#include "engine/scene/engine_object.h"

namespace Engine {

/// The built-in resources: the files of `content/`, named by their path without its ending ("Sources/Dissvloe").
/// Main thread only.
class Resources {
 public:
  Resources() = delete;

  /// The file's first object of that type or of a subclass, and the same one each time. Nothing, and no error, when
  /// there is none. A `Node` is a template: clone it.
  static Ref<EngineObject> Load(std::string_view name, const Type& type);
  static Ref<EngineObject> Load(std::string_view name) { return Load(name, TypeOf<EngineObject>()); }
  template <class T>
  static Ref<T> Load(std::string_view name) {
    return Cast<T>(Load(name, TypeOf<T>()));
  }

  /// Stops holding a built-in resource, so that it is freed with its last user.
  static void Unload(const EngineObject& object);
  /// The same for every built-in resource and every object of an open bundle. They load again when asked for.
  static void ReleaseUnused();
};

}  // namespace Engine

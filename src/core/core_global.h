#pragma once

#include <string>

#include "base/delegate.h"
#include "core/utility/string_builder.h"

namespace Engine {
class Component;
class Node;
}  // namespace Engine

/// Adds an action to a pass of the frame driver. The tag is only a label.
using RegisterUpdateDelegate = Delegate<void(const Action& action, const std::string& tag)>;

class CoreGlobal {
 public:
  static constexpr int S_OK = 1;
  static constexpr int S_FALSE = 0;
  static constexpr int S_ERROR = -1;
  static constexpr int INDEX_NONE = -1;

  /// Empty until `UpdaterManager::Install`.
  static inline RegisterUpdateDelegate RegisterUpdate;
  static inline RegisterUpdateDelegate RegisterLateUpdate;

  /// Scratch space for scripts. Whoever uses it clears it first.
  PROPERTY static StringBuilder& s_strBuilder();

  /// The name of the node that hosts the managers' components and survives scene changes.
  static constexpr std::string_view s_DontDestroyOnLoadScript = "DontDestroyOnLoadScript";

  /// Adds a component to the host, which it makes when missing. With `checkExsit`, gives nothing and adds nothing when
  /// the host has one already.
  static Ref<Engine::Component> AddDontDestroyOnLoadScript(const Type& type, bool checkExsit = false);
  static void RemoveDontDestroyOnLoadScript(const Type& type);

  /// The component that `instance` links to; when that is gone, a new one on the host.
  template <class T>
  static T& HostedInstance(Weak<T>& instance) {
    if (!instance) instance = Cast<T>(AddDontDestroyOnLoadScript(TypeOf<T>()));
    return *instance.Lock();
  }

  /// Despite its name it leaves the children alone; scripts rely on that.
  static void SetLayerRecursively(const Ref<Engine::Node>& node, int layer);
};

#pragma once

#include "base/annotations.h"

namespace Engine {

/// A component that places its node within the parent. Unlike hooks, these calls also reach templates and nodes that
/// were never active, and they come before any hook of the same change.
class NATIVE IPlacement {
 public:
  /// The node stays where it is: the component is new, or the node kept its world pose under a new parent.
  virtual void AdoptPosition() = 0;
  /// The node has a new parent, and is to sit in it as it did in the old one.
  virtual void FollowParent() = 0;

 protected:
  ~IPlacement() = default;
};

}  // namespace Engine

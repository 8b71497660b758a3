#pragma once

#include "engine/scene/component.h"

/// Marks its node as one that never moves. Scene files add it to placed props; code that would otherwise read a node's
/// position every time may keep the first one it saw.
class StaticMark final : public Engine::Component {
 public:
  /// Whether the node carries a mark.
  static bool IsStatic(const Engine::Node& node);
  /// Adds or removes the mark.
  static void SetStatic(Engine::Node& node, bool isStatic);
};

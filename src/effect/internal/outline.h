#pragma once

#include "engine/render/effects/line_renderer.h"
#include "engine/scene/node.h"

/// The node's line renderer, which is added if need be, switched on and as wide as an outline on the ground.
inline Ref<Engine::LineRenderer> OutlineOn(Engine::Node& node) {
  const auto line = node.GetOrAddComponent<Engine::LineRenderer>();
  line->startWidth = line->endWidth = 0.1f;
  line->set_enabled(true);
  return line;
}

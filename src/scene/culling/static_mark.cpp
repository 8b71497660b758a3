/*
 * Represents the static flag by the mere presence of a component, so setting it twice adds no
 * second mark.
 */
#include "scene/culling/static_mark.h"

#include "engine/scene/node.h"

bool StaticMark::IsStatic(const Engine::Node& node) { return static_cast<bool>(node.GetComponent<StaticMark>()); }

void StaticMark::SetStatic(Engine::Node& node, bool isStatic) {
  const Ref<StaticMark> mark = node.GetComponent<StaticMark>();
  if (isStatic && !mark) node.AddComponent<StaticMark>();
  if (!isStatic && mark) mark->DestroyNow();
}

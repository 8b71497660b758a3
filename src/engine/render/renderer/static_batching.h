#pragma once

#include <vector>

#include "base/ref.h"

namespace Engine {

class MeshRenderer;
class Node;

/// Bakes mesh renderers into a few large meshes, so that visible neighbours with one material take one draw. Each
/// renderer is still culled, switched and given materials by itself, and leaves its batch when it moves or its mesh or
/// lightmap placement changes.
class StaticBatching {
 public:
  StaticBatching() = delete;

  /// The mesh renderers of the active nodes in a tree.
  static void Combine(Node& root);
  /// The mesh renderers of these nodes. The combined meshes are named after `root`.
  static void Combine(const std::vector<Ref<Node>>& nodes, Node& root);

 private:
  static void CombineRenderers(std::vector<Ref<MeshRenderer>> renderers, const Node& root);
  static void Bake(const std::vector<MeshRenderer*>& renderers, const Node& root);
};

}  // namespace Engine

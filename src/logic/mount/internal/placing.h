#pragma once

#include "base/text/number.h"
#include "engine/scene/node.h"

namespace MountPoint {

/// The three pieces from `first` on.
inline Vector3 ParseVector(const std::vector<std::string>& pieces, size_t first) {
  return {Text::Parse<float>(pieces[first]), Text::Parse<float>(pieces[first + 1]),
          Text::Parse<float>(pieces[first + 2])};
}

/// The node keeps its local scale.
inline void Hang(Ref<Engine::Node> node, const Ref<Engine::Node>& parent, const Vector3& position,
                 const Vector3& angles) {
  node->set_localPosition(position);
  node->set_localEulerAngles(angles);
  node->SetParent(parent, false);
}

/// Switches it off and makes it a root. It keeps its local scale.
inline void Unhang(Ref<Engine::Node> node) {
  if (node) node->SetActive(false);
  if (node) node->SetParent(nullptr, false);
}

}  // namespace MountPoint

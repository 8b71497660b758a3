#pragma once

#include <vector>

#include "engine/scene/component.h"

/// Three groups of nodes for three levels of detail, of which `SetLevel` shows one.
class LODLevel final : public Engine::Component {
 public:
  /// 1 shows `LODBase`, 2 `LODMiddle` and 3 `LODHigh`; lower and higher levels count as 1 and 3. A level that is
  /// already shown changes nothing.
  void SetLevel(int wanted);

  STORED std::vector<Ref<Engine::Node>> LODBase;
  STORED std::vector<Ref<Engine::Node>> LODMiddle;
  STORED std::vector<Ref<Engine::Node>> LODHigh;
  /// The level shown. None yet, so that the first level always applies, unless the scene says which one it shows.
  STORED int level = -1;
};

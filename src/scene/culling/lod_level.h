#pragma once

#include <vector>

#include "engine/scene/component.h"

/// Three groups of nodes for three levels of detail, of which `SetLevel` shows one.
class LODLevel final : public Engine::Component {
 public:
  /// 1 shows `LODBase`, 2 `LODMiddle` and 3 `LODHigh`; lower and higher levels count as 1 and 3. A level that is
  /// already shown changes nothing.
  void SetLevel(int level);

  PROPERTY int level() const { return m_level; }

  STORED std::vector<Ref<Engine::Node>> LODBase;
  STORED std::vector<Ref<Engine::Node>> LODMiddle;
  STORED std::vector<Ref<Engine::Node>> LODHigh;

 private:
  /// None yet, so that the first level always applies.
  int m_level = -1;
};

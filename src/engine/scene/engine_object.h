#pragma once

#include "base/any.h"

namespace Engine {

/// Something that can be destroyed while others still refer to it: a node, a component or an asset. Afterwards every
/// reference to it tests as absent and throws when used.
class EngineObject : public Object {
 public:
  /// Never 0 and never reused.
  PROPERTY int64_t instanceId() const { return m_instanceId; }

  /// At the end of this frame, or of the frame in which `delay` seconds of game time have passed.
  void Destroy(float delay = 0.f);
  /// At once. Does nothing when it is already being destroyed.
  void DestroyNow();

 protected:
  EngineObject();
  /// True from the start of its destruction.
  bool isDying() const { return m_dying; }

 private:
  /// Lets go of everything. The object is still usable while this runs.
  virtual void Dismantle() = 0;

  int64_t m_instanceId;
  bool m_dying = false;
};

}  // namespace Engine

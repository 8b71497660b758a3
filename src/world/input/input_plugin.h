#pragma once

#include "base/math/vector.h"
#include "base/object.h"

namespace InputSystem {

/// Answers `InputManager`'s questions about keys, the wheel and the mouse's movement in the engine's place.
class InputPlugin : public Object {
 public:
  virtual float GetMouseWheelDelta() = 0;
  virtual void LateUpdate() = 0;
  virtual bool GetKey(int iKeyCode) = 0;
  virtual bool GetKeyUp(int iKeyCode) = 0;
  virtual bool GetKeyDown(int iKeyCode) = 0;
  virtual Vector3 GetMouseMoveDelta() = 0;
  virtual void Destory() = 0;
};

}  // namespace InputSystem

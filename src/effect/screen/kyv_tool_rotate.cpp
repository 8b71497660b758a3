/*
 * Turns the node by speed times frame time every update.
 */
#include "effect/screen/kyv_tool_rotate.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"

void Kyv_Tool_Rotate::OnUpdate() {
  node().Rotate(Vector3(x_speed, y_speed, z_speed) * Engine::Time::deltaTime(), false);
}

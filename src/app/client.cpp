#include "app/client.h"

#include "app/logical_initialize.h"
#include "engine/scene/scene.h"

void Client::Start() {
  Engine::Scenes::Replace("InitScene");
  New<Engine::Node>("LogicalInitialize")->AddComponent<LogicalInitialize>();
}

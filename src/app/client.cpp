#include "app/client.h"

#include "engine/scene/scene.h"

void Client::Start() { Engine::Scenes::Replace("InitScene"); }

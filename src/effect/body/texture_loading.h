#pragma once

#include <string>

#include "resource/load/asyn_load_object.h"

namespace Engine {
class Texture;
}

/// Gives the built-in texture of that name. Failing that it gives none, and asks the scene bundles on the receiver's
/// behalf; their answer may come inside this call.
Ref<Engine::Texture> FindOrRequestTexture(const std::string& name, const Ref<IAsynLoadObject>& receiver);

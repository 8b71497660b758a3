/*
 * Finds the active scene's lighting anew on each call.
 */
#include "engine/render/lighting/render_settings.h"

#include "engine/scene/scene.h"

namespace Engine {

SceneLighting& RenderSettings::current() { return Scenes::active().Settings<SceneLighting>(); }

}  // namespace Engine

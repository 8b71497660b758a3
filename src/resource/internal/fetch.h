#pragma once

#include "engine/web/web_request.h"

/// Sends the request, and hands it to `done` in the frame in which it has ended, whatever the scene is by then.
void Fetch(const Ref<Engine::WebRequest>& request, const Delegate<void(Engine::WebRequest&)>& done);

/*
 * Runs a web request as a routine on SdkManager and disposes of it after the callback, even when
 * that throws.
 */
#include "resource/internal/fetch.h"

#include "base/scope_exit.h"
#include "core/platform/sdk_manager.h"

namespace {

// Parameters are taken by value because the routine outlives the call to Fetch.
Engine::Routine SendAndWait(Ref<Engine::WebRequest> request, Delegate<void(Engine::WebRequest&)> done) {
  const ScopeExit release([&] { request->Dispose(); });
  co_await request->Send();
  done.TryInvoke(*request);
}

}  // namespace

void Fetch(const Ref<Engine::WebRequest>& request, const Delegate<void(Engine::WebRequest&)>& done) {
  SdkManager::Instance().StartRoutine(SendAndWait(request, done));
}

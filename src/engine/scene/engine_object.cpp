/*
 * Numbers objects from 1 and lets DestroyNow() take each apart at most once.
 */
#include "engine/scene/engine_object.h"

#include "base/scope_exit.h"
#include "engine/scene/internal/scheduler.h"

namespace Engine {

namespace {

std::atomic<int64_t> s_lastInstanceId{0};

}  // namespace

EngineObject::EngineObject() : m_instanceId(s_lastInstanceId.fetch_add(1, std::memory_order_relaxed) + 1) {}

void EngineObject::Destroy(float delay) {
  if (!m_dying) Scheduler::Instance().DestroyLater(*this, delay);
}

void EngineObject::DestroyNow() {
  if (std::exchange(m_dying, true)) return;
  // Declared before mark and so released after it: MarkDestroyed() has a live object, even when
  // Dismantle() throws.
  const Ref<EngineObject> self(this);
  ScopeExit mark([this] { MarkDestroyed(); });
  Dismantle();
}

}  // namespace Engine

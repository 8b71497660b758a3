/*
 * Reports an element released again while on top of its CommonPool.
 */
#include "core/memory/common_pool.h"

#include "engine/platform/log.h"

void Detail::LogRepeatedRelease() {
  Engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
}

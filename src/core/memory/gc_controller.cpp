/*
 * Passes each memory request to the step that Install stored; until then the steps are empty and
 * nothing happens.
 */
#include "core/memory/gc_controller.h"

namespace {

GCController::Steps s_steps;

}  // namespace

void GCController::Install(Steps steps) { s_steps = std::move(steps); }

void GCController::GC() { s_steps.collect.TryInvoke(); }

void GCController::LowMemory() { s_steps.limit.TryInvoke(); }

void GCController::NormalMemory() { s_steps.restore.TryInvoke(); }

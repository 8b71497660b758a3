/*
 * Counts replacements up and down in one relaxed atomic, which orders no other memory.
 */
#include "base/patches_in_use.h"

#include <atomic>

namespace {

std::atomic<int> s_patchesInUse{0};

}  // namespace

bool AnyPatchInUse() { return s_patchesInUse.load(std::memory_order_relaxed) > 0; }

void NotePatchInUse(bool inUse) { s_patchesInUse.fetch_add(inUse ? 1 : -1, std::memory_order_relaxed); }

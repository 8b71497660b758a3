/*
 * Switching either kind of mask on or off changes what pointers can hit, so all hit targets go
 * stale.
 */
#include "engine/controls/graphics/mask.h"

#include "engine/controls/internal/hit_test.h"

namespace Engine {

void Mask::OnEnable() { HitTargets::MarkAllStale(); }
void Mask::OnDisable() { HitTargets::MarkAllStale(); }

void RectMask::OnEnable() { HitTargets::MarkAllStale(); }
void RectMask::OnDisable() { HitTargets::MarkAllStale(); }

}  // namespace Engine

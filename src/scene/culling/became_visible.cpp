/*
 * Turns visibility callbacks into play and pause, or into enabling and disabling `behaviour` when
 * no `particle` is set.
 */
#include "scene/culling/became_visible.h"

#include "engine/render/effects/particle_system.h"

void BecameVisible::OnBecameVisible() {
  if (particle) return particle->Play(true);
  if (behaviour) behaviour->set_enabled(true);
}

void BecameVisible::OnBecameInvisible() {
  if (particle) return particle->Pause(true);
  if (behaviour) behaviour->set_enabled(false);
}

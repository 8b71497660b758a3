/*
 * Holds one material for a set time and blits the camera's image through it, then lets it go and
 * switches itself off.
 */
#include "effect/material/screen_material.h"

#include "engine/render/pipeline/graphics.h"
#include "engine/scene/time.h"

using Engine::RenderTexture;
using Engine::Time;

void ScreenMaterial::SetMaterial(const Ref<Engine::Material>& mat, float time) {
  m_mtMatrial = mat;
  m_fPreTime = Time::time();
  m_fRunTime = time;
  set_enabled(true);
}

void ScreenMaterial::OnStart() {
  // A material given before the start keeps the effect on.
  if (!m_mtMatrial) set_enabled(false);
}

void ScreenMaterial::OnUpdate() {
  // Each `SetMaterial` restarts this clock.
  if (Time::time() - m_fPreTime <= m_fRunTime) return;
  m_mtMatrial = nullptr;
  set_enabled(false);
}

void ScreenMaterial::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  Engine::Graphics::Blit(source, destination, m_mtMatrial);
}

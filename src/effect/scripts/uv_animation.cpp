/*
 * Scrolls a texture by a clock that can be paused. Each update adds the clock's step times the
 * speed to each axis's offset and writes the fractional part to the material. When not repeating,
 * a second counter per axis runs until it leaves 0 to 1, and then the script switches itself off.
 * OnUpdate does nothing until OnStart has found a texture and made the clock.
 */
#include "effect/scripts/uv_animation.h"

#include <algorithm>

#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

using Engine::Material;
using Engine::Time;

namespace {

constexpr float kTick = 0.000001f;

/// Has the sign of the value.
float Fraction(float value) { return value - std::trunc(value); }
float Wrapped(float value) { return value - std::floor(value); }

}  // namespace

float Kyv_TimeTool::GetEngineTime() { return Time::time() == 0.f ? kTick : Time::time(); }
float Kyv_TimeTool::GetEngineDeltaTime() { return Time::deltaTime(); }

bool Kyv_TimeTool::IsUpdateTimer() const { return m_fLastEngineTime != GetEngineTime(); }

float Kyv_TimeTool::UpdateTimer() {
  // A second call in the same frame finds no new time and leaves m_fLastTime alone, so
  // GetDeltaTime gives the same step again.
  if (m_bEnable && IsUpdateTimer()) {
    m_fLastTime = m_fCurrentTime;
    m_fCurrentTime += (GetEngineTime() - m_fLastEngineTime) * GetTimeScale();
  }
  // Followed while paused too, so the pause is not added to the clock later.
  m_fLastEngineTime = GetEngineTime();
  return m_fCurrentTime;
}

float Kyv_TimeTool::GetTime() { return UpdateTimer(); }

float Kyv_TimeTool::GetDeltaTime() {
  if (!m_bEnable || Time::timeScale() == 0.f) return 0.f;
  UpdateTimer();
  return m_fCurrentTime - m_fLastTime;
}

bool Kyv_TimeTool::IsEnable() const { return m_bEnable; }

void Kyv_TimeTool::Start() {
  m_bEnable = true;
  Reset(0.f);
}

void Kyv_TimeTool::Reset(float fElapsedTime) {
  m_fCurrentTime = m_fLastTime = fElapsedTime;
  // Just behind the game's clock, so the update adds next to nothing rather than the game time
  // since the last one.
  m_fLastEngineTime = GetEngineTime() - kTick;
  UpdateTimer();
}

void Kyv_TimeTool::Pause() {
  UpdateTimer();
  m_bEnable = false;
}

void Kyv_TimeTool::Resume() {
  // Must come before enabling, or the time since the last update would count as running time.
  UpdateTimer();
  m_bEnable = true;
}

void Kyv_TimeTool::SetTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }
float Kyv_TimeTool::GetTimeScale() const { return m_fTimeScale; }

void Kyv_UvAnimation::InitAnimationTimer() {
  if (!m_Timer) m_Timer = New<Kyv_TimeTool>();
  m_Timer->Start();
}

void Kyv_UvAnimation::AddRuntimeMaterial(const Ref<Material>& addMaterial) {
  if (std::ranges::count(m_RuntimeMaterials, addMaterial) == 0) m_RuntimeMaterials.push_back(addMaterial);
}

void Kyv_UvAnimation::OnStart() {
  m_Renderer = node().GetComponent<Engine::Renderer>();
  if (!HasTexture()) return set_enabled(false);
  const Ref<Material> material = m_Renderer->material();
  material->set_mainTextureScale({m_fTilingX, m_fTilingY});
  AddRuntimeMaterial(material);
  // With offset 0 and tiling 0.25 the counter starts at 0.25 and the end is 0.75: scrolling by
  // 0.75 brings the counter to 1 just as the offset reaches that end.
  m_RepeatOffset = {Wrapped(m_fOffsetX + m_fTilingX), Wrapped(m_fOffsetY + m_fTilingY)};
  m_EndOffset = {Wrapped(1.f - Fraction(m_fTilingX)), Wrapped(1.f - Fraction(m_fTilingY))};
  InitAnimationTimer();
}

void Kyv_UvAnimation::OnUpdate() {
  if (!HasTexture() || !m_Timer) return;
  if (m_bFixedTileSize) FitTilingToScale();
  const float step = m_Timer->GetDeltaTime();
  m_fOffsetX = Scroll(0, m_fOffsetX, step * m_fScrollSpeedX);
  m_fOffsetY = Scroll(1, m_fOffsetY, step * m_fScrollSpeedY);
  m_Renderer->material()->set_mainTextureOffset({Fraction(m_fOffsetX), Fraction(m_fOffsetY)});
}

bool Kyv_UvAnimation::HasTexture() const {
  const Ref<Material> material = m_Renderer ? m_Renderer->sharedMaterial() : nullptr;
  return material && material->HasProperty("_MainTex") && material->mainTexture();
}

void Kyv_UvAnimation::FitTilingToScale() {
  const Vector3 scale = node().lossyScale();
  // A tiling of 2 at scale 1 becomes 6 at scale 3. An original scale of 0 is passed over, as it
  // would divide by zero.
  if (m_fScrollSpeedX != 0.f && m_OriginalScale.x != 0.f) m_fTilingX = m_OriginalTiling.x * scale.x / m_OriginalScale.x;
  if (m_fScrollSpeedY != 0.f && m_OriginalScale.y != 0.f) m_fTilingY = m_OriginalTiling.y * scale.y / m_OriginalScale.y;
  m_Renderer->material()->set_mainTextureScale({m_fTilingX, m_fTilingY});
}

float Kyv_UvAnimation::Scroll(int axis, float offset, float distance) {
  if (m_bRepeat) return offset + distance;
  const float progress = m_RepeatOffset[axis] += distance;
  if (progress >= 0.f && progress <= 1.f) return offset + distance;
  // The update in progress still writes the returned end offset, so the texture rests there and
  // not past it.
  set_enabled(false);
  return m_EndOffset[axis];
}

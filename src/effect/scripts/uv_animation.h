#pragma once

#include <vector>

#include "effect/scripts/effect_behaviours.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

/// An effect's own clock, which follows game time at its own scale and can be paused.
class Kyv_TimeTool : public Object {
 public:
  /// Never 0.
  static float GetEngineTime();
  static float GetEngineDeltaTime();

  /// Whether it is behind the game's clock.
  bool IsUpdateTimer() const;
  /// Both catch up, and give the clock's time.
  float UpdateTimer();
  float GetTime();
  /// The same throughout a frame; 0 while either clock stands.
  float GetDeltaTime();

  bool IsEnable() const;
  void Start();
  void Reset(float fElapsedTime);
  void Pause();
  void Resume();
  void SetTimeScale(float fTimeScale);
  virtual float GetTimeScale() const;

 private:
  bool m_bEnable = false;
  float m_fLastEngineTime = 0.f;
  float m_fCurrentTime = 0.f;
  float m_fLastTime = 0.f;
  float m_fTimeScale = 1.f;
};

/// Scrolls the main texture of the renderer beside it. Without one it switches itself off.
class Kyv_UvAnimation final : public Kyv_EffectBehaviour {
 public:
  void InitAnimationTimer();
  void AddRuntimeMaterial(const Ref<Engine::Material>& addMaterial);

  STORED float m_fScrollSpeedX = 1.f;
  STORED float m_fScrollSpeedY = 0.f;
  STORED float m_fTilingX = 1.f;
  STORED float m_fTilingY = 1.f;
  STORED float m_fOffsetX = 0.f;
  STORED float m_fOffsetY = 0.f;
  /// Along an axis that scrolls, the tiling follows the node's scale: `m_OriginalTiling` at `m_OriginalScale`.
  STORED bool m_bFixedTileSize = false;
  /// False scrolls once, and then switches it off.
  STORED bool m_bRepeat = true;
  /// Assets may set it; it does nothing.
  STORED bool m_bAutoDestruct = false;
  STORED Vector3 m_OriginalScale;
  STORED Vector2 m_OriginalTiling;

 private:
  void OnStart() override;
  void OnUpdate() override;
  bool HasTexture() const;
  void FitTilingToScale();
  /// Gives the axis's next offset.
  float Scroll(int axis, float offset, float distance);

  Ref<Kyv_TimeTool> m_Timer;
  Vector2 m_EndOffset;
  Vector2 m_RepeatOffset;
  Ref<Engine::Renderer> m_Renderer;
  std::vector<Ref<Engine::Material>> m_RuntimeMaterials;
};

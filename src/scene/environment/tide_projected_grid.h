#pragma once

#include <array>

#include "engine/render/camera/render_hooks.h"
#include "engine/render/material/material.h"
#include "engine/render/renderer/renderer.h"
#include "engine/render/texture/render_texture.h"
#include "engine/render/texture/texture_2d.h"
#include "scene/environment/tide_ocean.h"

namespace TOcean {

struct TideFFTParameters {
  STORED eFFTResolution fftresolution = eFFTResolution::eFFT_TideMedium;
  /// Metres that one tile of the wave map covers.
  STORED float worldfftSize = 20.f;
  STORED float windSpeed = 8.f;
  STORED float waveAmp = 1.f;
};

/// One water surface: a mesh renderer whose wave map it computes on the GPU. The spectrum is rebuilt when a setting
/// changes; an inverse FFT, spread over two frames, turns it into a tiling map of height and slopes, so the map
/// changes every second frame.
class TideProjectedGrid final : public Engine::RendererHook {
 public:
  /// Releases and rebuilds the buffers with `regenerate`, and has the spectrum built again.
  void ForceReload(bool regenerate);
  /// 64 at the lowest reflection quality, else the settings'.
  int GetFFTResolution() const;
  static Vector2 INVERSEV(float v);
  static float Dispersion(float k);
  static float Sqr(float x);

  /// The surface's node height stands for the water's; the normal is straight up.
  bool GetDisplace(const Vector3& p, Vector3& h) const;
  bool GetNormal(const Vector3& p, Vector3& normal) const;
  bool GetDisplaceNormal(const Vector3& p, Vector3& h, Vector3& normal) const;

  /// `_ScaledTime` for a wave clock: it runs up to 10 000 and back down.
  static float ScaledTime(float x);

  // The steps of the simulation, also for tests.
  NATIVE void GenBuffer();
  NATIVE void ReleaseBuffer();
  NATIVE void BuildSpectrum();
  NATIVE void EvolveSpectrum();
  /// The first half runs the row stages into the FFT buffers, the second the column stages; after both the result is in
  /// `m_fourierBuffer0[1]`.
  NATIVE void PeformFFT(int half);
  /// Takes over a changed setting, one a frame. True when it rebuilt the buffers.
  NATIVE bool CheckParameters();
  /// The renderer beside it that draws the water.
  NATIVE Ref<Engine::Renderer> SurfaceRenderer() const;

  /// The ratio of the second tile size to the first.
  static constexpr float kGoldenTile = 3.236068f;

  STORED float uniWaveAngle = 180.f;
  STORED float uniWaveDirFlow = 0.7f;
  STORED float uniWaveSpeed = 1.f;
  STORED TideFFTParameters fftParam;
  STORED bool usemips = true;
  STORED int m_anisoLevel = 2;
  STORED Ref<Engine::Material> oceanMaterial;
  int m_fftresolution = 128;
  float m_offset = 0.5f / 128.f;
  float m_worldfftSize = 20.f;
  float m_windSpeed = 8.f;
  float m_waveAngle = 90.f;
  float m_waveAmp = 1.f;
  float m_waveDirFlow = 0.f;
  Vector2 m_inverseWorldSizes;
  Ref<Engine::RenderTexture> m_spectrum01;
  std::array<Ref<Engine::RenderTexture>, 2> m_fourierBuffer0;
  Ref<Engine::RenderTexture> m_map0;
  std::vector<Ref<Engine::RenderTexture>> m_queueRTs;
  size_t m_queueNode = 0;
  bool bChangeBuffer = false;
  bool supportRT = false;
  float _ScaledTime = 0.f;
  int m_passes = 0;
  std::vector<Ref<Engine::Texture2D>> m_butterflyLookupTable;
  int pj = 0;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  void OnWillRenderObject() override;

  void Init();
  /// False when the buffers were lost and rebuilt.
  bool CheckLoss();
  void Simulate(TideOcean& ocean);
  void ComputeButterflyLookupTable();
  Ref<Engine::RenderTexture> MakeBuffer(std::string_view name, Engine::FilterMode filter, bool mipmaps) const;
};

}  // namespace TOcean

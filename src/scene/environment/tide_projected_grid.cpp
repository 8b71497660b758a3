/*
 * Simulates the waves of one water surface with a Fourier transform on the GPU and leaves the
 * result in m_map0. Init takes over the settings, makes the buffers and registers with the ocean.
 * Each late update first tests one buffer for loss; then an even frame evolves the spectrum and
 * runs the first half of the transform, and an odd frame runs the second half and copies the
 * result out. Buffers, lookup tables and pass count all depend on m_fftresolution and have to
 * change together. Other setting changes raise bChangeBuffer, which has the starting spectrum
 * built anew.
 */
#include "scene/environment/tide_projected_grid.h"

#include <bit>
#include <cmath>

#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_reflection.h"

namespace TOcean {

using namespace Engine;

namespace {

constexpr float kGravity = 9.80665f;
constexpr float kTwoPi = 2.f * Math::Pi;
/// The wave clock runs up to this and back, so that single-precision phases stay sharp.
constexpr float kTimeTurn = 10000.f;

/// `value` with its lowest `bits` bits in the opposite order.
int Reversed(int value, int bits) {
  // With 6 bits, 3 (000011) becomes 48 (110000).
  int reversed = 0;
  for (int bit = 0; bit < bits; ++bit) reversed |= (value >> bit & 1) << (bits - 1 - bit);
  return reversed;
}

}  // namespace

// Inverse sides of two wave patches, one of them kGoldenTile times as wide as the other. The size
// must not be 0.
Vector2 TideProjectedGrid::INVERSEV(float v) { return {1.f / (v * kGoldenTile), 1.f / v}; }

float TideProjectedGrid::Sqr(float x) { return x * x; }

// Angular frequency of a deep-water wave of wave number k, with surface tension. At k = 1 it is
// about 3.13, practically gravity alone; at k = 370 the bracket reaches 2 and tension counts as
// much as gravity.
float TideProjectedGrid::Dispersion(float k) { return std::sqrt(kGravity * k * (1.f + Sqr(k / 370.f))); }

// The clock turns round instead of jumping to 0, which would make the waves jump: 3000 stays 3000,
// 12000 gives 8000 and 20000 is back at 0.
float TideProjectedGrid::ScaledTime(float x) { return kTimeTurn - std::abs(std::fmod(x, 2.f * kTimeTurn) - kTimeTurn); }

int TideProjectedGrid::GetFFTResolution() const {
  // Low quality overrides the surface's own setting with 64.
  if (TideReflection::clearQuality == TideClearQuality::low) return static_cast<int>(eFFTResolution::eFFT_TideLow);
  return static_cast<int>(fftParam.fftresolution);
}

// Answers with the flat water level: the waves live in GPU textures and are not read back here.
bool TideProjectedGrid::GetDisplace(const Vector3& p, Vector3& h) const {
  h = Vector3(p.x, node().position().y, p.z);
  return true;
}

bool TideProjectedGrid::GetNormal(const Vector3& /*p*/, Vector3& normal) const {
  normal = Vector3::up;
  return true;
}

bool TideProjectedGrid::GetDisplaceNormal(const Vector3& p, Vector3& h, Vector3& normal) const {
  GetDisplace(p, h);
  return GetNormal(p, normal);
}

Ref<Renderer> TideProjectedGrid::SurfaceRenderer() const { return node().GetComponent<Renderer>(); }

void TideProjectedGrid::OnStart() { Init(); }

void TideProjectedGrid::Init() {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  if (!ocean) return;
  if (const Ref<Renderer> renderer = SurfaceRenderer()) {
    renderer->set_sharedMaterial(oceanMaterial);
    renderer->set_enabled(true);
  }
  // These copies come before GenBuffer, which sizes the buffers by m_fftresolution.
  // CheckParameters later compares the settings with them to notice a change.
  m_fftresolution = GetFFTResolution();
  m_worldfftSize = fftParam.worldfftSize;
  m_windSpeed = fftParam.windSpeed;
  m_waveAmp = fftParam.waveAmp;
  m_waveAngle = uniWaveAngle;
  m_waveDirFlow = uniWaveDirFlow;
  m_inverseWorldSizes = INVERSEV(fftParam.worldfftSize);
  GenBuffer();
  ocean->AddPG(this);
}

void TideProjectedGrid::OnEnable() {
  if (const Ref<Renderer> renderer = SurfaceRenderer()) renderer->set_enabled(true);
}

void TideProjectedGrid::OnDisable() {
  if (const Ref<Renderer> renderer = SurfaceRenderer()) renderer->set_enabled(false);
}

void TideProjectedGrid::OnDestroy() {
  ReleaseBuffer();
  if (const Ref<Renderer> renderer = SurfaceRenderer()) renderer->set_enabled(false);
  if (const Ref<TideOcean> ocean = TideOcean::instance.Lock()) ocean->RemovePG(this);
}

void TideProjectedGrid::ForceReload(bool regenerate) {
  if (!TideOcean::instance.Lock()) return;
  if (regenerate) {
    ReleaseBuffer();
    GenBuffer();
  }
  // Without `regenerate` the buffers stay, and just the starting spectrum is computed again at the
  // next simulated frame.
  bChangeBuffer = true;
}

Ref<RenderTexture> TideProjectedGrid::MakeBuffer(std::string_view name, FilterMode filter, bool mipmaps) const {
  const auto texture = New<RenderTexture>(m_fftresolution, m_fftresolution, 0, RenderTextureFormat::ARGBHalf);
  texture->set_name(name);
  texture->set_filterMode(filter);
  // The transform's result is periodic, so a repeating texture joins its tiles without a seam.
  texture->set_wrapMode(TextureWrapMode::Repeat);
  texture->set_useMipMap(mipmaps);
  texture->Create();
  texture->DiscardContents();
  return texture;
}

void TideProjectedGrid::GenBuffer() {
  m_queueRTs.clear();
  m_queueNode = 0;
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  // Kept as it was when the buffers were made, so Simulate can tell when the ocean's answer has
  // changed.
  supportRT = ocean && ocean->supportRT();
  if (!supportRT) return;
  // The base-2 logarithm of the size: 64 has bit width 7 and needs 6 passes, 128 needs 7. This
  // holds for powers of two.
  m_passes = std::bit_width(static_cast<unsigned>(m_fftresolution)) - 1;
  m_map0 = MakeBuffer("TideProjectedGrid map0", FilterMode::Trilinear, usemips);
  m_map0->set_anisoLevel(m_anisoLevel);
  m_spectrum01 = MakeBuffer("TideProjectedGrid m_spectrum01", FilterMode::Point, false);
  for (size_t i = 0; i < m_fourierBuffer0.size(); ++i) {
    if (!m_fourierBuffer0[i])
      m_fourierBuffer0[i] = MakeBuffer(fmt::format("TideProjectedGrid tex{}", i), FilterMode::Point, false);
  }
  // The buffers that CheckLoss watches in turn; the list stays empty when the simulation is not
  // supported.
  m_queueRTs = {m_map0, m_spectrum01, m_fourierBuffer0[0], m_fourierBuffer0[1]};
  ComputeButterflyLookupTable();
  // The new spectrum buffer holds nothing usable until BuildSpectrum has filled it.
  bChangeBuffer = true;
  m_offset = 0.5f / static_cast<float>(m_fftresolution);
}

// Makes one row of n texels per pass. Red and green hold the texel centres of the two inputs, blue
// the twiddle angle as a fraction of a full turn, and alpha tells the first output of a pair (1)
// from the second (0). For n = 64, pass 1, block 1 and k = 1, texels 5 and 7 form a pair with an
// angle of 16 / 64, a quarter turn.
void TideProjectedGrid::ComputeButterflyLookupTable() {
  const int n = m_fftresolution;
  m_butterflyLookupTable.clear();
  for (int i = 0; i < m_passes; ++i) {
    const int blocks = 1 << (m_passes - 1 - i);
    const int butterflies = 1 << i;
    // Eight bits are enough for up to 128 texels: rounding errs by at most 1/510, less than the
    // half texel of 1/256, so point sampling still hits the right input.
    const auto table = New<Texture2D>(n, 1, TextureFormat::RGBA32);
    table->set_filterMode(FilterMode::Point);
    table->set_wrapMode(TextureWrapMode::Clamp);
    for (int b = 0; b < blocks; ++b) {
      for (int k = 0; k < butterflies; ++k) {
        const int i1 = b * butterflies * 2 + k;
        const int i2 = i1 + butterflies;
        // Only the first pass reads in bit-reversed order, which sorts the input for all later
        // passes. With 64 texels, outputs 2 and 3 read inputs 16 and 48.
        const int j1 = i == 0 ? Reversed(i1, m_passes) : i1;
        const int j2 = i == 0 ? Reversed(i2, m_passes) : i2;
        const float twiddle = static_cast<float>(k * blocks) / static_cast<float>(n);
        const Color entry((j1 + 0.5f) / n, (j2 + 0.5f) / n, twiddle, 1.f);
        table->SetPixel(i1, 0, entry);
        table->SetPixel(i2, 0, Color(entry.r, entry.g, entry.b, 0.f));
      }
    }
    table->Apply();
    m_butterflyLookupTable.push_back(table);
  }
}

void TideProjectedGrid::ReleaseBuffer() {
  // No buffer may still be the active render target when it is destroyed.
  RenderTexture::set_active(nullptr);
  for (Ref<RenderTexture>* texture : {&m_map0, &m_spectrum01, &m_fourierBuffer0[0], &m_fourierBuffer0[1]}) {
    if (*texture) std::exchange(*texture, nullptr)->DestroyNow();
  }
  for (const Ref<Texture2D>& table : std::exchange(m_butterflyLookupTable, {})) {
    if (table) table->DestroyNow();
  }
  m_queueRTs.clear();
}

void TideProjectedGrid::OnLateUpdate() {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  if (!Camera::main() || !ocean) return;
  if (node().layer() != Layers::Water) node().set_layer(Layers::Water);
  // After a loss the buffers have just been made anew, and the simulation resumes in a later
  // frame.
  if (!CheckLoss()) return;
  _ScaledTime = ScaledTime(uniWaveSpeed * static_cast<float>(RenderCore::MaterialKitRenderBackEnd::gTime));
  if (TideOcean::ActiveMainCamera()) Simulate(*ocean);
}

bool TideProjectedGrid::CheckLoss() {
  if (m_queueRTs.empty()) return true;
  // One buffer is tested per call, so with four in the list a loss is noticed within four calls. A
  // graphics device can drop the contents of render textures, for example on a reset.
  m_queueNode = (m_queueNode + 1) % m_queueRTs.size();
  const Ref<RenderTexture>& watched = m_queueRTs[m_queueNode];
  if (watched && watched->IsCreated()) return true;
  ForceReload(true);
  m_queueNode = 0;
  return false;
}

void TideProjectedGrid::Simulate(TideOcean& ocean) {
  if (ocean.supportRT() != supportRT) GenBuffer();
  if (!supportRT) return;
  CheckParameters();
  if (!ocean.matSpectrum_l) return;
  // Comes after CheckParameters, so a change found in this frame already shapes the spectrum that
  // is evolved below.
  if (bChangeBuffer) {
    BuildSpectrum();
    ocean.matSpectrum_l->SetTexture("_Spectrum01", m_spectrum01);
    bChangeBuffer = false;
  }
  if (!m_fourierBuffer0[0] || !m_fourierBuffer0[1]) return GenBuffer();
  if (Time::frameCount() % 2 == 0) {
    EvolveSpectrum();
    PeformFFT(0);
  } else {
    PeformFFT(1);
    // Both halves together take an even number of passes, so the last one writes buffer 1 at
    // either size: 64 ends with pj = 11 and 128 with pj = 13.
    TideOcean::Blit(m_fourierBuffer0[1], m_map0, nullptr);
  }
}

bool TideProjectedGrid::CheckParameters() {
  if (GetFFTResolution() != m_fftresolution) {
    m_fftresolution = GetFFTResolution();
    // All of them anew: buffers of the old size would be transformed with the new size's tables.
    ReleaseBuffer();
    GenBuffer();
    return true;
  }
  const auto changed = [this](float& kept, float now) {
    if (kept == now) return false;
    kept = now;
    bChangeBuffer = true;
    return true;
  };
  if (fftParam.worldfftSize != m_worldfftSize) {
    // The setting itself is raised to 1, so that it matches the kept copy and the next frame sees
    // no new change.
    fftParam.worldfftSize = std::max(fftParam.worldfftSize, 1.f);
    m_inverseWorldSizes = INVERSEV(fftParam.worldfftSize);
    // The chain stops at the first change it finds. One is enough to have the spectrum built anew,
    // and BuildSpectrum reads the current settings; the remaining copies catch up in later frames.
    changed(m_worldfftSize, fftParam.worldfftSize);
  } else if (!changed(m_windSpeed, fftParam.windSpeed) && !changed(m_waveAngle, uniWaveAngle) &&
             !changed(m_waveAmp, fftParam.waveAmp)) {
    changed(m_waveDirFlow, uniWaveDirFlow);
  }
  return false;
}

void TideProjectedGrid::BuildSpectrum() {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  const Ref<Material> material = ocean ? ocean->matIspectrum : nullptr;
  if (!material) return;
  const float w = fftParam.worldfftSize;
  material->SetFloat("Omega", 0.84f);
  material->SetFloat("windSpeed", fftParam.windSpeed);
  material->SetFloat("waveDirFlow", uniWaveDirFlow);
  material->SetFloat("waveAngle", uniWaveAngle);
  material->SetFloat("waveAmp", fftParam.waveAmp);
  material->SetFloat("fftresolution", static_cast<float>(m_fftresolution));
  // The step between neighbouring wave numbers, 2 pi over the patch size: about 0.0628 for a patch
  // of 100.
  material->SetVector("sampleFFTSize", Vector4(kTwoPi / w, kTwoPi / (kGoldenTile * w), kTwoPi / w, kTwoPi / w));
  TideOcean::Blit(nullptr, m_spectrum01, material);
}

void TideProjectedGrid::EvolveSpectrum() {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  const Ref<Material> material = ocean ? ocean->matSpectrum_l : nullptr;
  if (!material) return;
  const float n = static_cast<float>(m_fftresolution);
  material->SetTexture("_Spectrum01", m_spectrum01);
  material->SetFloat("_Offset", m_offset);
  // The wave number span of the whole grid for both patches; 64 texels over 200 units give about
  // 2.01 in y.
  material->SetVector("_InverseGridSizes",
                      Vector4(n * kTwoPi * m_inverseWorldSizes.x, n * kTwoPi * m_inverseWorldSizes.y, 0.f, 0.f));
  material->SetFloat("_T", _ScaledTime);
  // Goes to buffer 1 because the first transform pass reads from there.
  TideOcean::Blit(nullptr, m_fourierBuffer0[1], material, 0);
}

void TideProjectedGrid::PeformFFT(int half) {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  const Ref<Material> material = ocean ? ocean->matFourier_l : nullptr;
  if (!material) return;
  // The second half continues the count from the frame before. After the 7 passes of size 128 the
  // data sits in buffer 0, and pj = 7 reads just that one; starting again from 0 would read buffer
  // 1.
  if (half == 0) pj = 0;
  for (const Ref<Texture2D>& table : m_butterflyLookupTable) {
    // The two buffers swap roles with each pass, since a texture can't be read while it is being
    // drawn into.
    const Ref<RenderTexture>& read = m_fourierBuffer0[(pj + 1) % 2];
    material->SetTexture("_ButterFlyLookUp", table);
    material->SetTexture("_ReadBuffer0", read);
    TideOcean::Blit(read, m_fourierBuffer0[pj % 2], material, half);
    ++pj;
  }
}

void TideProjectedGrid::OnWillRenderObject() {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  if (ocean) ocean->OnWillRender(this, oceanMaterial);
}

}  // namespace TOcean

/*
 * Checks the ocean's wave simulation on a test stage against transforms worked out on the CPU. The
 * fixture brings up an ocean with one surface; the tests then drive that surface's steps by hand
 * or run whole frames, and read the resulting textures back as complex numbers. Two references
 * exist for one spectrum, the plain sums and a staged transform with half-float rounding, so that
 * rounding loss can be judged apart from the method. Device capabilities are global, so a test
 * that replaces them has to reset them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/render/renderer/mesh_renderer.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_projected_grid.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;
using TOcean::TideOcean;
using TOcean::TideProjectedGrid;

using Field = std::vector<std::complex<double>>;

/// The inverse transform along rows and then columns, by the sums themselves.
Field InverseDft(const Field& spectrum, int n) {
  // `rows` decides whether `line` picks a row and x and k run along it, or the other way round.
  // Nothing is divided by n, so a spectrum with a single 1 at the origin gives a field of ones.
  const auto pass = [n](const Field& in, bool rows) {
    Field out(in.size());
    for (int line = 0; line < n; ++line) {
      for (int x = 0; x < n; ++x) {
        std::complex<double> sum;
        for (int k = 0; k < n; ++k) {
          const double angle = 2.0 * std::numbers::pi * k * x / n;
          sum += in[rows ? line * n + k : k * n + line] * std::polar(1.0, angle);
        }
        out[rows ? line * n + x : x * n + line] = sum;
      }
    }
    return out;
  };
  return pass(pass(spectrum, true), false);
}

/// Drivers store half floats rounded to the nearest, or cut towards zero as the software one does.
enum class HalfRounding { Nearest, TowardZero };

// Keeps 11 significant bits: 0.3 is 0.6 x 2^-1, and 0.6 x 2048 = 1228.8 becomes 1229 to the
// nearest or 1228 when cut, hence 0.30005 or 0.29980. Below 2^-14 the spacing stays at 2^-24,
// which is the first branch; zero takes it too.
double ToHalf(double value, HalfRounding rounding) {
  const auto round = [rounding](double x) { return rounding == HalfRounding::Nearest ? std::round(x) : std::trunc(x); };
  constexpr double kSmallestNormal = 1.0 / 16384.0;
  if (std::abs(value) < kSmallestNormal) return round(std::ldexp(value, 24)) / std::ldexp(1.0, 24);
  int exponent = 0;
  const double mantissa = std::frexp(value, &exponent);
  return std::ldexp(round(std::ldexp(mantissa, 11)), exponent - 11);
}

/// The radix-2 inverse transform by the same stages as the surface's passes, rounding to half floats after each, so
/// that it differs from the GPU's only by the order of float operations.
Field InverseFftInHalves(Field field, int n, HalfRounding rounding) {
  // The trailing zero bits of n are the number of stages, 6 for 64, so n has to be a power of two.
  const int passes = std::countr_zero(static_cast<unsigned>(n));
  // Mirrors the low `passes` bits: with 6 of them, 3 (000011) becomes 48 (110000).
  const auto reversed = [passes](int value) {
    int out = 0;
    for (int bit = 0; bit < passes; ++bit) out |= (value >> bit & 1) << (passes - 1 - bit);
    return out;
  };
  for (const bool rows : {true, false}) {
    for (int pass = 0; pass < passes; ++pass) {
      // `half` is the distance between two partners and `blocks` the number of groups: for n = 64,
      // pass 0 has 32 groups of 2 and pass 5 one group of 64. In pass 1, b = 1 and k = 1 join
      // places 5 and 7.
      const int half = 1 << pass;
      const int blocks = n >> (pass + 1);
      // A second field is needed because pass 0 reads from reversed places, which writing in place
      // would already have overwritten.
      Field next(field.size());
      for (int line = 0; line < n; ++line) {
        const auto at = [&](int along) -> size_t { return rows ? line * n + along : along * n + line; };
        for (int b = 0; b < blocks; ++b) {
          for (int k = 0; k < half; ++k) {
            const int i1 = b * 2 * half + k;
            const int i2 = i1 + half;
            // The reordering belongs to the first stage of each direction; the later ones read
            // where the stage before them wrote.
            const int j1 = pass == 0 ? reversed(i1) : i1;
            const int j2 = pass == 0 ? reversed(i2) : i2;
            const std::complex<double> turned =
                field[at(j2)] * std::polar(1.0, 2.0 * std::numbers::pi * k * blocks / n);
            const auto stored = [rounding](std::complex<double> value) {
              return std::complex<double>(ToHalf(value.real(), rounding), ToHalf(value.imag(), rounding));
            };
            next[at(i1)] = stored(field[at(j1)] + turned);
            next[at(i2)] = stored(field[at(j1)] - turned);
          }
        }
      }
      field = std::move(next);
    }
  }
  return field;
}

/// The two complex numbers of each texel.
std::pair<Field, Field> ReadComplex(RenderTexture& texture) {
  // The width stands for both sides, so the texture has to be square.
  const int n = texture.width();
  Field first(n * n), second(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const Color texel = texture.ReadPixel(x, y);
      first[y * n + x] = {texel.r, texel.g};
      second[y * n + x] = {texel.b, texel.a};
    }
  }
  return {first, second};
}

double Largest(const Field& field) {
  double largest = 0.0;
  for (const auto& value : field) largest = std::max(largest, std::abs(value));
  return largest;
}

// Only the red and green pair of each texel counts. `std::norm` is already the squared magnitude,
// so the root is taken once, over the mean.
double RootMeanSquare(RenderTexture& texture) {
  double sum = 0.0;
  const auto [first, second] = ReadComplex(texture);
  for (const auto& value : first) sum += std::norm(value);
  return std::sqrt(sum / static_cast<double>(first.size()));
}

/// An ocean with one surface of the given resolution, started.
class Ocean : public testing::Test {
 protected:
  explicit Ocean(TOcean::eFFTResolution resolution = TOcean::eFFTResolution::eFFT_TideLow) {
    New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
    ocean = New<Node>("Ocean")->AddComponent<TideOcean>();
    const Ref<MeshRenderer> water = TestStage::AddSquare(TestStage::MakeMaterial(Color::blue));
    const auto node = Ref<Node>(&water->node());
    // The node is inactive while the component is added, so that the surface comes up with the
    // requested resolution instead of starting on its default and rebuilding.
    node->SetActive(false);
    grid = node->AddComponent<TideProjectedGrid>();
    grid->fftParam.fftresolution = resolution;
    node->SetActive(true);
    stage.RunFrames();
    stage.log.Clear();
  }

  // Declared first, so the stage exists before the constructor's body fills it and outlives the
  // two references below.
  TestStage stage;
  Ref<TideOcean> ocean;
  Ref<TideProjectedGrid> grid;
};

TEST_F(Ocean, TheWaveMapIsTheInverseTransformOfTheSpectrum) {
  ASSERT_TRUE(ocean->supportRT());
  ASSERT_EQ(grid->m_passes, 6);
  grid->BuildSpectrum();
  grid->_ScaledTime = 3.7f;
  grid->EvolveSpectrum();
  // The spectrum has to be copied out here, because the two transforms leave their result in this
  // same buffer.
  const auto [heights, slopes] = ReadComplex(*grid->m_fourierBuffer0[1]);
  ASSERT_GT(Largest(heights), 0.0);
  grid->PeformFFT(0);
  grid->PeformFFT(1);
  const auto [gpuHeights, gpuSlopes] = ReadComplex(*grid->m_fourierBuffer0[1]);

  const int n = grid->m_fftresolution;
  // Errors are measured against the largest value of the field.
  const auto worstError = [](const Field& expected, const Field& seen) {
    // The floor keeps an all-zero field from causing a division by zero.
    const double scale = std::max(Largest(expected), 1e-9);
    double worst = 0.0;
    for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(expected[i] - seen[i]) / scale);
    return worst;
  };
  // Each field is compared under both roundings and the smaller worst error counts. The minimum is
  // taken over whole fields, so a driver has to match one way of rounding throughout, not a
  // mixture texel by texel.
  for (const auto& [spectrum, gpu] : {std::pair(&heights, &gpuHeights), {&slopes, &gpuSlopes}}) {
    EXPECT_LT(std::min(worstError(InverseFftInHalves(*spectrum, n, HalfRounding::Nearest), *gpu),
                       worstError(InverseFftInHalves(*spectrum, n, HalfRounding::TowardZero), *gpu)),
              1e-3);
    // Twelve roundings to half floats stay close to the exact sums too.
    EXPECT_LT(worstError(InverseDft(*spectrum, n), *gpu), 1e-2);
  }
}

TEST_F(Ocean, TheMapChangesEverySecondFrameAndGrowsWithTheWind) {
  // Only a fog or light controller runs the clock that moves the waves.
  New<Node>("Fog")->AddComponent<FogController>();
  const auto mapNow = [&] { return ReadComplex(*grid->m_map0).first; };
  stage.RunFrames(2);
  std::vector<bool> changed;
  Field last = mapNow();
  for (int frame = 0; frame < 4; ++frame) {
    stage.RunFrames();
    const Field now = mapNow();
    changed.push_back(now != last);
    last = now;
  }
  // Which of the two frames changes the map is left open: changed, same, changed, same passes, and
  // so does the opposite order.
  EXPECT_NE(changed[0], changed[1]);
  EXPECT_EQ(changed[0], changed[2]);
  EXPECT_EQ(changed[1], changed[3]);

  const double calm = RootMeanSquare(*grid->m_spectrum01);
  grid->fftParam.windSpeed = 16.f;
  // Two frames cover both halves of the alternation seen above, whichever of them does the work.
  stage.RunFrames(2);
  EXPECT_GT(RootMeanSquare(*grid->m_spectrum01), calm * 1.5);
}

TEST_F(Ocean, SettingsAreTakenOverOneAFrame) {
  grid->fftParam.windSpeed = 12.f;
  grid->uniWaveAngle = 45.f;
  // Cleared by hand, so that finding it set afterwards shows that the call did it. Wind and angle
  // are both pending, yet the first call takes only the wind and the second the angle.
  grid->bChangeBuffer = false;
  EXPECT_FALSE(grid->CheckParameters());
  EXPECT_FLOAT_EQ(grid->m_windSpeed, 12.f);
  EXPECT_NE(grid->m_waveAngle, 45.f);
  EXPECT_TRUE(grid->bChangeBuffer);
  grid->CheckParameters();
  EXPECT_FLOAT_EQ(grid->m_waveAngle, 45.f);

  // A size under 1 is raised to 1 in the settings themselves, and the inverse follows the raised
  // value: 1 / 1, not 1 / 0.5.
  grid->fftParam.worldfftSize = 0.5f;
  grid->CheckParameters();
  EXPECT_FLOAT_EQ(grid->fftParam.worldfftSize, 1.f);
  EXPECT_FLOAT_EQ(grid->m_inverseWorldSizes.y, 1.f);

  // A new resolution rebuilds the buffers.
  grid->fftParam.fftresolution = TOcean::eFFTResolution::eFFT_TideMedium;
  // Unlike the change of wind, this one is reported by the return value. 128 is 2^7, hence seven
  // passes and as many lookup tables.
  EXPECT_TRUE(grid->CheckParameters());
  EXPECT_EQ(grid->m_passes, 7);
  EXPECT_EQ(grid->m_map0->width(), 128);
  EXPECT_EQ(grid->m_spectrum01->width(), 128);
  for (const Ref<RenderTexture>& buffer : grid->m_fourierBuffer0) EXPECT_EQ(buffer->width(), 128);
  EXPECT_EQ(grid->m_butterflyLookupTable.size(), 7u);
}

TEST_F(Ocean, TheClosestSurfaceIsTheFirstRegistered) {
  const auto second = New<Node>("Second")->AddComponent<TideProjectedGrid>();
  stage.RunFrames();
  EXPECT_EQ(ocean->ClosestPGrid(Vector3(1e4f, 0.f, 1e4f)), grid);
  // Even the second surface's own node gets the first one back, so distance plays no part in the
  // choice.
  EXPECT_EQ(ocean->ClosestPGrid(Ref<Node>(&second->node())), grid);
}

TEST_F(Ocean, ANewResolutionIsSimulatedInTheFrameThatTakesIt) {
  grid->fftParam.fftresolution = TOcean::eFFTResolution::eFFT_TideMedium;
  stage.RunFrames();
  EXPECT_EQ(grid->m_fftresolution, 128);
  // The message says what a failure would mean: a flag still set after the frame leaves the
  // spectrum to be rebuilt later.
  EXPECT_FALSE(grid->bChangeBuffer) << "the spectrum waits for the next frame";
}

TEST_F(Ocean, ALostTextureIsNoticedWithinOnePassOverTheList) {
  // Holding the old texture keeps its object alive, so the comparison below cannot be fooled by a
  // new one at the same address.
  const Ref<RenderTexture> old = grid->m_spectrum01;
  old->Release();
  // One frame for each entry of the queue is enough to reach the lost texture wherever it stands
  // in it.
  stage.RunFrames(static_cast<int>(grid->m_queueRTs.size()));
  EXPECT_NE(grid->m_spectrum01, old);
  EXPECT_TRUE(grid->m_spectrum01->IsCreated());
}

TEST(OceanClock, TheWaveTimeRunsUpAndBack) {
  // The time climbs to 10000 and is back at 0 by 20000, where it starts again: 25000 lies 5000
  // into the second round and gives 5000.
  for (const auto& [x, scaled] : {std::pair(25000.f, 5000.f), {10000.f, 10000.f}, {0.f, 0.f}, {20000.f, 0.f}})
    EXPECT_FLOAT_EQ(TideProjectedGrid::ScaledTime(x), scaled) << x;
  EXPECT_NEAR(TideProjectedGrid::Dispersion(1.f), std::sqrt(9.80665f), 1e-3f);
}

TEST(OceanDevices, AnOlderDeviceDrawsTheWaterWithoutTheSimulation) {
  TestStage stage;
  DeviceCapabilities older = Graphics::capabilities();
  older.deviceType = GraphicsDeviceType::OpenGLES2;
  // Replaced before the components are made, so that they start up on the older device.
  Graphics::OverrideCapabilities(older);
  New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
  const auto ocean = New<Node>("Ocean")->AddComponent<TideOcean>();
  EXPECT_FALSE(ocean->supportRT());
  const Ref<Material> water = TestStage::MakeMaterial(Color::blue);
  ocean->UpdateMaterial(nullptr, water);
  EXPECT_EQ(water->shader()->maximumLOD(), 150);
  // The checks above are all EXPECTs, which do not leave the test on failure, so this reset is
  // reached and later tests get the real device back.
  Graphics::ResetCapabilities();
  stage.log.Clear();
}

}  // namespace

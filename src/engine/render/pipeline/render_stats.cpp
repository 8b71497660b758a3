/*
 * Counts go into the frame under way, while the getters answer from the last finished one, so
 * readers see whole frames only. Compilations and texture creations are running totals outside
 * both, which `ForgetFrames` leaves alone.
 */
#include "engine/render/pipeline/render_stats.h"

#include <utility>

#include "base/math/scalar.h"
#include "base/thread_time.h"

namespace Engine {
namespace {

struct FrameCounts {
  int drawCalls = 0;
  // A double, so that adding up many draws cannot overflow an int.
  double triangles = 0;
  int cameraRenders = 0;
  double driverDrawSeconds = 0;
};

FrameCounts g_current;
FrameCounts g_finished;
int g_compilations = 0;
int g_textureCreations = 0;
bool g_timesDriverDraws = false;

}  // namespace

int RenderStats::drawCalls() { return g_finished.drawCalls; }
int RenderStats::triangles() { return Math::ToInt(g_finished.triangles); }
int RenderStats::cameraRenders() { return g_finished.cameraRenders; }
int RenderStats::shaderCompilations() { return g_compilations; }
int RenderStats::textureCreations() { return g_textureCreations; }
double RenderStats::driverDrawSeconds() { return g_finished.driverDrawSeconds; }

void RenderStats::set_timesDriverDraws(bool value) { g_timesDriverDraws = value; }

double RenderStats::StartDriverDraw() { return g_timesDriverDraws ? ThreadSeconds() : -1.0; }

void RenderStats::FinishDriverDraw(double start) {
  // The start decides, not the switch: a draw begun with timing off carries -1 and adds nothing,
  // even if timing is turned on before it ends.
  if (start >= 0.0) g_current.driverDrawSeconds += ThreadSeconds() - start;
}

void RenderStats::CountDraw(int triangles) {
  ++g_current.drawCalls;
  g_current.triangles += triangles;
}

void RenderStats::CountCameraRender() { ++g_current.cameraRenders; }
void RenderStats::CountCompilation() { ++g_compilations; }
void RenderStats::CountTextureCreation() { ++g_textureCreations; }

// After 3 draws, `drawCalls` gives 3 and the next count starts from 0.
void RenderStats::FinishFrame() { g_finished = std::exchange(g_current, {}); }

void RenderStats::ForgetFrames() { g_finished = g_current = {}; }

}  // namespace Engine

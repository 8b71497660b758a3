#include "engine/render/pipeline/render_stats.h"

#include <utility>

#include "base/math/scalar.h"

namespace Engine {
namespace {

struct FrameCounts {
  int drawCalls = 0;
  double triangles = 0;
};

FrameCounts g_current;
FrameCounts g_finished;
int g_compilations = 0;

}  // namespace

int RenderStats::drawCalls() { return g_finished.drawCalls; }
int RenderStats::triangles() { return Math::ToInt(g_finished.triangles); }
int RenderStats::shaderCompilations() { return g_compilations; }

void RenderStats::CountDraw(int triangles) {
  ++g_current.drawCalls;
  g_current.triangles += triangles;
}

void RenderStats::CountCompilation() { ++g_compilations; }

void RenderStats::FinishFrame() { g_finished = std::exchange(g_current, {}); }

}  // namespace Engine

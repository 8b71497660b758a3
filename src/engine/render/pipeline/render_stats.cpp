#include "engine/render/pipeline/render_stats.h"

#include <utility>

#include "base/math/scalar.h"

namespace Engine {
namespace {

struct FrameCounts {
  int drawCalls = 0;
  double triangles = 0;
  int cameraRenders = 0;
};

FrameCounts g_current;
FrameCounts g_finished;
int g_compilations = 0;
int g_textureCreations = 0;

}  // namespace

int RenderStats::drawCalls() { return g_finished.drawCalls; }
int RenderStats::triangles() { return Math::ToInt(g_finished.triangles); }
int RenderStats::cameraRenders() { return g_finished.cameraRenders; }
int RenderStats::shaderCompilations() { return g_compilations; }
int RenderStats::textureCreations() { return g_textureCreations; }

void RenderStats::CountDraw(int triangles) {
  ++g_current.drawCalls;
  g_current.triangles += triangles;
}

void RenderStats::CountCameraRender() { ++g_current.cameraRenders; }
void RenderStats::CountCompilation() { ++g_compilations; }
void RenderStats::CountTextureCreation() { ++g_textureCreations; }

void RenderStats::FinishFrame() { g_finished = std::exchange(g_current, {}); }

}  // namespace Engine

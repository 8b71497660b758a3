#include "engine/platform/runtime.h"

#include <SDL.h>

#include <csignal>
#include <thread>
#include <utility>

#include "engine/animation/animation_player.h"
#include "engine/assets/internal/load_queue.h"
#include "engine/audio/internal/mixer.h"
#include "engine/controls/internal/canvas_system.h"
#include "engine/input/cursor.h"
#include "engine/input/internal/input_system.h"
#include "engine/physics/internal/simulation.h"
#include "engine/platform/application.h"
#include "engine/platform/internal/application_state.h"
#include "engine/platform/internal/window.h"
#include "engine/platform/log.h"
#include "engine/render/immediate/internal/immediate_pass.h"
#include "engine/render/internal/render_pipeline.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/internal/message_queue.h"
#include "engine/scene/internal/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/web/internal/web_client.h"

namespace Engine {

namespace {

/// The first frame has no frame before it to measure from.
constexpr double kFirstFrameSeconds = 0.02;
/// Until a game sets a frame rate, frames come as often as a common display shows them, with a window or without, so
/// that a number of frames means the same time on every machine.
constexpr int kDisplayFrameRate = 60;

std::atomic<bool> s_quitSignalled{false};

void CatchSignals() {
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { s_quitSignalled = true; });
  // A closed socket or pipe is an error result, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
}

ApplicationState& State() { return ApplicationState::Instance(); }

}  // namespace

Runtime::Runtime(const Options& options) : m_frameStart(Time::preciseRealtime()) {
  CatchSignals();
  State().options = options;
  if (!options.input.empty()) InputSystem::Instance().StartReplay(options.input);
  if (options.display != Options::Display::None) m_window = std::make_unique<Window>(options);
  State().window = m_window.get();
  if (m_window) RenderPipeline::AdoptContext();
}

Runtime::~Runtime() {
  Application::Quit();
  Log::Deliver();
  Scenes::NotifyQuit();
  for (const auto step : std::exchange(State().afterQuitHooks, {})) Guarded(step);
  Scenes::DestroyEverything();
  LoadQueue::Instance().Shutdown();
  Scheduler::Instance().Clear();
  MessageQueue::Instance().Clear();
  CanvasSystem::Instance().Shutdown();
  ImmediatePass::Instance().Shutdown();
  RenderPipeline::DropContext();
  WebClient::Instance().Shutdown();
  Mixer::Instance().Shutdown();
  Simulation::Instance().Shutdown();
  InputSystem::Instance().Shutdown();
  Cursor::SetCursor(nullptr, {});
  if (m_window) m_window->Close(*State().exitStatus);
  Log::Deliver();
  State() = ApplicationState();
  Time::Reset();
}

int Runtime::Run() {
  const int lastFrame = State().options.frames;
  while (!Application::isQuitting()) {
    RunFrame();
    if (lastFrame > 0 && Time::frameCount() >= lastFrame) Application::Quit();
    WaitForNextFrame();
  }
  if (!State().options.screenshot.empty()) Graphics::SaveScreenshot(State().options.screenshot);
  return *State().exitStatus;
}

void Runtime::RunFrame() {
  Time::BeginFrame(TakeElapsedTime());
  WebClient::Instance().Deliver();
  Log::Deliver();
  MessageQueue::Instance().Deliver();
  LoadQueue::Instance().RunFrame();
  PollEvents();
  InputSystem::Instance().BeginFrame();
  CanvasSystem::Instance().BeginFrame();
  Simulate();
  Mixer::Instance().Update();
  CanvasSystem::Instance().Rebuild();
  ImmediatePass::Instance().Build();
  Draw();
  for (const std::string& path : InputSystem::Instance().TakeDueScreenshots()) Graphics::SaveScreenshot(path);
}

void Runtime::Simulate() {
  Scheduler& scheduler = Scheduler::Instance();
  scheduler.RunStarts();
  while (Time::TakeFixedStep()) {
    scheduler.RunFixedStep();
    Simulation::Instance().ReportTriggers();
  }
  scheduler.RunUpdates();
  scheduler.RunRoutines();
  scheduler.RunDelayedCalls();
  AnimationPlayer::AdvanceAll(Time::deltaTime());
  scheduler.RunLateUpdates();
  scheduler.RunDestroys();
  Simulation::Instance().EndFrame();
}

void Runtime::Draw() {
  RenderPipeline::RenderFrame();
  if (State().options.display != Options::Display::Window || m_window->lost()) return;
  RenderPipeline::CopyToWindow();
  m_window->Present();
}

double Runtime::TakeElapsedTime() {
  const double previous = std::exchange(m_frameStart, Time::preciseRealtime());
  if (State().options.fixedStep > 0.f) return State().options.fixedStep;
  return Time::frameCount() == 0 ? kFirstFrameSeconds : m_frameStart - previous;
}

void Runtime::WaitForNextFrame() const {
  if (Application::isQuitting()) return;
  // A fixed step never lets game time run ahead of real time, which downloads and servers keep to; a slow machine
  // still falls behind it, so that each frame sees the same step.
  const double step = State().options.fixedStep > 0.f      ? State().options.fixedStep
                      : Application::targetFrameRate() > 0 ? 1.0 / Application::targetFrameRate()
                                                           : 1.0 / kDisplayFrameRate;
  std::this_thread::sleep_for(std::chrono::duration<double>(m_frameStart + step - Time::preciseRealtime()));
}

void Runtime::PollEvents() {
  if (s_quitSignalled.exchange(false)) Application::Quit();
  for (SDL_Event event; m_window && m_window->connected() && SDL_PollEvent(&event);) Handle(event);
  // Without a window manager, closing the window destroys it, and no window event says so. Killing the window's
  // owner, or ending the display, drops the connection to it; no event says that either.
  if (!m_window || !m_window->lost()) return;
  if (!m_window->connected() && !std::exchange(m_toldOfDrop, true)) {
    Log::Warning("The display closed the connection to the window: the program ends without it.");
  }
  Application::Quit();
}

void Runtime::Handle(const SDL_Event& event) {
  InputSystem::Instance().Handle(event, Time::unscaledTime() - m_frameStart);
  switch (event.type == SDL_WINDOWEVENT ? static_cast<Uint32>(event.window.event) : event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_WINDOWEVENT_MINIMIZED:
      return SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return SetFocused(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return m_window->Measure();
    case SDL_SYSWMEVENT:
      return m_window->Notice(*event.syswm.msg);
  }
}

void Runtime::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) != paused) Scenes::NotifyPause(paused);
}

void Runtime::SetFocused(bool focused) {
  if (std::exchange(State().focused, focused) != focused) Scenes::NotifyFocus(focused);
}

}  // namespace Engine

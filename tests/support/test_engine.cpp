/*
 * Steps a real engine by hand and records its log. Each frame advances game time by the fixed
 * `kStep`, so results depend on the number of frames and not on the machine's speed. `runtime` is
 * the last member: the folders and the log capture exist before it starts and outlast it.
 */
#include "support/test_engine.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/render/effects/particle_system.h"
#include "engine/scene/time.h"

using namespace Engine;

LogCapture::LogCapture() { Log::received().AddListener({this, &LogCapture::Receive}); }

void LogCapture::Receive(const std::string& message, const std::string& stack, LogType type) {
  m_entries.push_back({type, message, stack});
}

// Counts messages, not occurrences: a message that holds the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::ranges::count_if(
      m_entries, [&](const Entry& entry) { return entry.message.find(text) != std::string::npos; }));
}

std::string LogCapture::Errors() const {
  std::string errors;
  for (const Entry& entry : m_entries) {
    // Chosen by exclusion, so any type other than these two counts as an error.
    if (entry.type != LogType::Log && entry.type != LogType::Warning) errors += entry.message + '\n';
  }
  return errors;
}

TestEngine::TestEngine(Options::Display display, int width, int height, std::vector<std::string> gameArguments)
    : runtime({.appFiles = appFiles.path(),
               .data = data.path(),
               .display = display,
               .width = width,
               .height = height,
               .fixedStep = kStep,
               .gameArguments = std::move(gameArguments)}) {
  // Particles come in the same order in every test, whatever ran before it in the process.
  ParticleSystem::SeedParticles(1);
}

void TestEngine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) runtime.RunFrame();
}

// Rounds up to whole frames: 0.1 s is 3.2 steps and runs 4.
void TestEngine::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kStep))); }

bool TestEngine::RunUntil(const Delegate<bool()>& condition, float realSeconds) {
  const double deadline = Time::preciseRealtime() + realSeconds;
  // Tested before the deadline and before any frame, so a condition that already holds costs no
  // frame.
  while (!condition()) {
    if (Time::preciseRealtime() > deadline) return false;
    runtime.RunFrame();
    // Without the pause, frames could race through game time while worker threads wait for a
    // processor.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

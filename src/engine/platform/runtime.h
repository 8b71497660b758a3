#pragma once

#include <memory>

#include "engine/platform/options.h"

union SDL_Event;

namespace Engine {

class Window;

/// The engine while it runs: it owns the window and drives the frames. There is one at a time, on the main thread.
class NATIVE Runtime {
 public:
  explicit Runtime(const Options& options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  /// Tells every component of the quit, then destroys all scenes, then closes the window.
  ~Runtime();

  /// Runs frames until something asks to quit, and gives the exit status.
  int Run();
  /// One frame, without waiting.
  void RunFrame();

  /// What the window system reports. Setting the same state again fires nothing.
  void SetPaused(bool paused);
  void SetFocused(bool focused);

 private:
  double TakeElapsedTime();
  void PollEvents();
  void Handle(const SDL_Event& event);
  void Simulate();
  void Draw();
  void WaitForNextFrame() const;

  std::unique_ptr<Window> m_window;
  double m_frameStart;
  bool m_toldOfDrop = false;  ///< the log said that the display dropped the connection
};

}  // namespace Engine

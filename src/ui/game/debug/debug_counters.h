#pragma once

#include "base/delegate.h"
#include "core/core_singleton.h"

namespace Updater {
class UpdaterManager;
}

namespace DebugUI {

/// Called with the frames per second of each finished interval.
using OnFPSChanged = Delegate<void(int fps)>;

/// The last network ping, as the logical message `RecvPing` carries it. Main thread only.
class PingMgr final : public CoreSingleton<PingMgr> {
 public:
  /// Listens to `RecvPing`; a second call adds no second listener.
  void Init();
  void OnRecvPing(const Any& value, const Any& attachParam);
  /// A number, or a text that holds one, rounded to the nearest whole number (ties to even) and clamped to an int;
  /// anything else is 0.
  static int ToPing(const Any& value);

  PROPERTY int Ping() const { return m_iPing; }
  void set_Ping(int ping) { m_iPing = ping; }

 private:
  friend CoreSingleton;
  PingMgr() = default;

  int m_iPing = 0;
  bool m_bListening = false;  // the bus lives as long as the process
};

/// Counts the frame rate over intervals of half a second of game time and reports each interval to one listener.
///
/// It measures the rate of real frames: a frame adds the time scale over its scaled length, so slowing the game
/// stretches the interval without changing the figure. A frame of the frozen game (time scale 0) has no length and
/// is left out of the average. Main thread only.
class FPSCalculate final : public CoreSingleton<FPSCalculate> {
 public:
  static constexpr const char* kUpdaterTag = "FPSCalculate";

  /// Starts the interval and counts every frame from now on, through the frame driver.
  void Init();

  /// One frame of the given scaled length at the given time scale.
  NATIVE void Tick(float scaledDeltaTime, float timeScale);

  /// The one listener: a new one replaces the old.
  static void AddFpsChanged(const OnFPSChanged& callback) { s_FPSCallback = callback; }
  /// Clears the listener, whichever callback is given.
  static void RemoveFpsChanged(const OnFPSChanged& callback);

  PROPERTY int CurFPS() const { return m_fCurFPS; }

 private:
  friend CoreSingleton;
  FPSCalculate() = default;

  void Update();

  static inline OnFPSChanged s_FPSCallback;

  float m_fUpdateInterval = 0.5f;
  float m_fTimeLeft = 0.f;
  float m_fAccumulated = 0.f;
  int m_iFrameCounts = 0;
  int m_fCurFPS = 60;
  Ref<Updater::UpdaterManager> m_updater;  // the frame driver it counts with
};

}  // namespace DebugUI

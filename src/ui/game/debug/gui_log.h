#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/math/color.h"
#include "engine/platform/log.h"
#include "engine/scene/component.h"

namespace tarvek {

enum class eLogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, All = 5 };

struct sLogData {
  std::string message;
  std::string stackTrace;
  Engine::Color color;
  eLogType type = eLogType::Log;
};

/// A log capture that a scene may carry: it keeps what every thread logs, measures the frame rate, and logs a report
/// of the device when its first frame starts. Its object survives scene changes. No display of its own.
class GUILog final : public Engine::Component {
 public:
  /// The list empties itself when it holds more than this, unless it is on display.
  static constexpr size_t kMaxMessages = 100;

  /// A copy, oldest first.
  std::vector<sLogData> Messages() const;
  PROPERTY float FPS() const { return m_FPS; }
  PROPERTY bool canShow() const { return m_canShow; }
  void set_canShow(bool show) { m_canShow = show; }

  /// The device report that the first frame logs.
  static std::string Info();
  static Engine::Color ColorOf(eLogType type);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnLog(const std::string& message, const std::string& stack, Engine::LogType type);

  mutable std::mutex m_lock;
  std::vector<sLogData> MessageList;
  std::atomic<bool> m_canShow = false;
  std::unique_ptr<Engine::Log::AnyThreadReceiver> m_receiver;
  float m_UpdateShowDeltaTime = 0.01f;
  float m_LastUpdateShowTime = 0;
  int m_FrameUpdate = 0;
  float m_FPS = 0;
};

}  // namespace tarvek

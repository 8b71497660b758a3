#include "ui/game/debug/debug_counters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/number.h"
#include "core/frame/updater_manager.h"
#include "core/message/logical_message_notify.h"
#include "engine/scene/time.h"

namespace DebugUI {

int PingMgr::ToPing(const Any& value) {
  std::optional<double> number;
  if (value.IsNumber()) {
    number = value.real();
  } else if (value.kind() == Any::Kind::Text) {
    number = Text::TryParse<double>(value.text());
  }
  if (!number || std::isnan(*number)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::lowest();
  constexpr double kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::nearbyint(*number), kLowest, kHighest));
}

void PingMgr::Init() {
  if (m_bListening) return;
  LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::RecvPing, {this, &PingMgr::OnRecvPing});
  m_bListening = true;
}

void PingMgr::OnRecvPing(const Any& value, const Any& /*attachParam*/) { m_iPing = ToPing(value); }

void FPSCalculate::Init() {
  m_fTimeLeft = m_fUpdateInterval;
  m_fAccumulated = 0.f;
  m_iFrameCounts = 0;
  const Ref<UpdaterManager> updater = UpdaterManager::Instance();
  if (!updater || updater == m_updater) return;
  updater->RegisterUpdater({this, &FPSCalculate::Update}, kUpdaterTag);
  m_updater = updater;
}

void FPSCalculate::RemoveFpsChanged(const OnFPSChanged& /*callback*/) { s_FPSCallback = nullptr; }

void FPSCalculate::Update() { Tick(Engine::Time::deltaTime(), Engine::Time::timeScale()); }

void FPSCalculate::Tick(float scaledDeltaTime, float timeScale) {
  // A frozen frame has no length: its rate is not a number, and the interval does not advance.
  if (!(scaledDeltaTime > 0.f)) return;
  m_fTimeLeft -= scaledDeltaTime;
  m_fAccumulated += timeScale / scaledDeltaTime;
  ++m_iFrameCounts;
  if (m_fTimeLeft > 0.f) return;

  // A frame of next to no length has a rate beyond any int; such a figure is capped, not undefined.
  constexpr float kHighest = 2147483520.f;  // the largest float below 2^31
  const int fps = static_cast<int>(std::min(m_fAccumulated, kHighest)) / m_iFrameCounts;
  m_fCurFPS = fps;
  m_fAccumulated = 0.f;
  m_iFrameCounts = 0;
  m_fTimeLeft = m_fUpdateInterval;
  s_FPSCallback.TryInvoke(fps);
}

}  // namespace DebugUI

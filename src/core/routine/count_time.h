#pragma once

#include "engine/scene/component.h"

namespace tarvek {

/// The step of a count.
enum class UpdateLevel {
  S,    ///< 1 s
  S0,   ///< 0.1 s
  S00,  ///< 0.01 s
};

enum class CountTimeStateType { STOPED, PLAYING, PAUSED };
enum class OperationType { NORMAL, PAUSED, STOP };

/// Hosts the counts of the current scene.
class CountTimeGameObject final : public Engine::Component {
 public:
  static void PrintT(const std::string& msg);
};

/// Counts from 0 up to a time in fixed steps, for a countdown on screen. The last step may pass the aim.
///
/// A running count looks at a pause or a stop after its next tick. A scene change ends it without a callback.
class CountTimeModel final : public Object {
 public:
  explicit CountTimeModel(float aimTime, UpdateLevel level = UpdateLevel::S0, bool isRealTime = false);
  CountTimeModel(float aimTime, bool isRealTime) : CountTimeModel(aimTime, UpdateLevel::S0, isRealTime) {}

  void setUpdateLevel(UpdateLevel level);
  /// These give the count, so that calls chain.
  Ref<CountTimeModel> OnBegin(const Action& callback);
  Ref<CountTimeModel> OnUpdate(const Delegate<void(float)>& callback);
  Ref<CountTimeModel> OnEnd(const Action& callback);
  Ref<CountTimeModel> OnStop(const Action& callback);

  PROPERTY CountTimeStateType state() const;

  /// Each does nothing in a state that it does not fit. A running count keeps itself alive.
  void Begin();
  void Pause();
  void Continue();
  /// A paused count stops at once.
  void Stop();

 private:
  void Run();
  Engine::Routine updateTime(Ref<CountTimeModel> keepAlive);

  float _aimTime;
  float _currentTime = 0.f;
  float _updateValue = 0.1f;
  bool _isRealTime;
  Action _beginAction;
  Delegate<void(float)> _updateAction;
  Action _endAction;
  Action _stopAction;
  CountTimeStateType _state = CountTimeStateType::STOPED;
  OperationType _operation = OperationType::NORMAL;
  Weak<CountTimeGameObject> m_host;
};

class CountTimeMgr {
 public:
  /// A count that has not begun; nothing for a time of 0 or less.
  static Ref<CountTimeModel> Count(float time, UpdateLevel level = UpdateLevel::S0, bool isRealTime = false);
  static Ref<CountTimeModel> Count(float time, bool isRealTime) { return Count(time, UpdateLevel::S0, isRealTime); }

  static bool checkTimeAvailable(float time) { return time > 0.f; }
  /// The host, which it makes when the scene has none.
  static Ref<CountTimeGameObject> checkCountTimeObject();
};

}  // namespace tarvek

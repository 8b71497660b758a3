#pragma once

#include <string>

#include "core/routine/step_sequence.h"
#include "engine/scene/component.h"

namespace tarvek {

/// Makes a fresh sequence each time. Only a routine that has one can loop or be reset.
using StepSource = Delegate<Ref<StepSequence>()>;
/// Asked before each step; the step is put off while it says no.
using RunCondition = Delegate<bool()>;

/// One routine of `CoroutineMgr`. It still answers queries after it has left the manager.
class NATIVE CoroutineBase final : public Object {
 public:
  /// Without a name it takes that of the sequence's type.
  CoroutineBase(StepSource source, Ref<StepSequence> sequence, std::string name = {});

  const std::string& name() const { return m_name; }
  void Destroy();
  void Pause();
  void Resume();
  void Reset();
  bool isRunning();

 private:
  friend class CoroutineMgr;

  /// Moves a pending wait on by one frame, and tells whether the routine may take a step.
  bool IsReady();
  void Wait(const Any& yielded);

  StepSource m_source;
  Ref<StepSequence> m_sequence;
  RunCondition m_condition;
  std::string m_name;
  int index = -1;  ///< in the manager's table
  bool loop = false;
  bool isPaused = false;
  /// When the pending wait ends. At most one is set.
  std::optional<int64_t> pauseFrame;
  std::optional<float> pauseTime;
};

/// Routines that, unlike the engine's, can be found by name, paused, restarted, looped and gated. Main thread only.
///
/// The first step is taken in the next pass. A step yields nothing or a number of frames, or `WaitForSeconds` of game
/// time. Anything else throws, and an exception ends that frame's pass. An absent handle throws `InvalidArgument`.
class NATIVE CoroutineMgr final : public Engine::Component {
 public:
  using Handle = Ref<CoroutineBase>;

  struct WaitForSeconds {
    explicit WaitForSeconds(float seconds = 0.f) : seconds(seconds) {}
    float seconds;
  };

  /// Starting more routines than this throws.
  static constexpr int MAX_ARRAY_SIZE = 512;

  static Handle StartCoroutine(const StepSource& source, std::string name = {}, RunCondition condition = {},
                               bool loop = false);
  static Handle StartCoroutine(const Ref<StepSequence>& sequence, std::string name = {}, RunCondition condition = {});

  // The forms that take a name act on every routine of that name.
  /// Throws for a handle that is not in the manager any more.
  static void DestroyCoroutine(const Handle& coroutine);
  static void DestroyCoroutine(std::string_view name);
  static void DestroyAllCoroutines();

  /// A pause also holds up a pending wait.
  static void SetPause(const Handle& coroutine, bool paused);
  static void SetPause(std::string_view name, bool paused);
  static void PauseCoroutine(const Handle& coroutine) { SetPause(coroutine, true); }
  static void PauseCoroutine(std::string_view name) { SetPause(name, true); }
  static void ResumeCoroutine(const Handle& coroutine) { SetPause(coroutine, false); }
  static void ResumeCoroutine(std::string_view name) { SetPause(name, false); }
  static void PauseAllCoroutines();
  static void ResumeAllCoroutines();

  /// Starts it afresh and unpaused. One without a source is left alone, with a warning.
  static void ResetCoroutine(const Handle& coroutine);
  static void ResetCoroutine(std::string_view name);
  static void ResetAllCoroutines();

  // These look at the first routine of a name.
  static bool isCoroutineRunning(const Handle& coroutine);
  static bool isCoroutineRunning(std::string_view name);
  static bool isCoroutineFinished(const Handle& coroutine) { return !isCoroutineRunning(coroutine); }
  static bool isCoroutineFinished(std::string_view name) { return !isCoroutineRunning(name); }
  static bool isCoroutinePaused(const Handle& coroutine);
  static bool isCoroutinePaused(std::string_view name);

 private:
  static void StartCoroutineMgr();
  static Handle PushCoroutineIntoManager(Handle coroutine, RunCondition condition, bool loop);
  static void ProcessCoroutine(Handle coroutine);
  void OnUpdate() override;
};

}  // namespace tarvek

#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Updater {

/// The frame driver: it runs the client's per-frame work, in the order in which that was registered.
///
/// An action keeps its place for good, also when it is unregistered and registered again. One that is registered during
/// a pass first runs in the next frame. An exception ends the pass for that frame.
class UpdaterManager final : public Engine::Component {
 public:
  /// Makes the driver on the persistent host, and points the hooks of `CoreGlobal` and `LogicBaseGlobal` at it.
  NATIVE static void Install();
  /// Absent before `Install`.
  PROPERTY static Ref<UpdaterManager> Instance();

  /// Slots for the layers above: before the first pass of a frame, after its last, and at quit.
  NATIVE static inline Action FrameBegin;
  NATIVE static inline Action FrameEnd;
  NATIVE static inline Action Quit;

  /// For a manager that is made once a process and registers its step when it is made: the step joins the driver, if
  /// there is one, and every driver that is installed after it, in the order in which they were registered. A step
  /// whose target is gone joins none. `rejoined` runs when it joins a later driver, before that one's first frame:
  /// there a manager lets go of what belonged to the run before.
  NATIVE static void RegisterStandingUpdater(const Action& action, const std::string& tag,
                                             const Action& rejoined = nullptr);
  NATIVE static void RegisterStandingLateUpdater(const Action& action, const std::string& tag);

  void RegisterUpdater(const Action& action, const std::string& tag);
  void UnregisetrUpdater(const Action& action);
  void RegisterLateUpdater(const Action& action, const std::string& tag);
  void UnregisterLateUpdater(const Action& action);

  /// The tags of each pass, in its order.
  NATIVE std::vector<std::string> UpdaterTags() const { return m_listUpdater.Tags(); }
  NATIVE std::vector<std::string> LateUpdaterTags() const { return m_listLateUpdater.Tags(); }

 private:
  class Steps {
   public:
    void Register(const Action& action, const std::string& tag);
    /// False when the action was never registered.
    bool SetEnabled(const Action& action, bool enabled);
    void Run();
    std::vector<std::string> Tags() const;

   private:
    struct Step {
      Action action;
      std::string tag;
      bool enabled = true;
    };
    std::vector<Step> m_steps;
  };

  /// Registers the standing steps, on a driver that was just made.
  void JoinStandingSteps();

  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnQuit() override;

  Steps m_listUpdater;
  Steps m_listLateUpdater;
};

}  // namespace Updater

using Updater::UpdaterManager;

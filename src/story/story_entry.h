#pragma once

#include <optional>
#include <string>

#include "core/frame/custom_timer.h"
#include "story/story_data.h"

namespace StoryEditor {

/// Plays one story. Its clock reads game time since `Start`; each frame it starts the first step not yet started
/// once the clock has reached that step's start time (so at most one step a frame, in file order, and a step not
/// yet due holds back all after it), and it ends the story once every step has finished. While it runs it answers the
/// scripts' pause, continue, dialogue and jump messages that name its story. A jump only ever leads forward: one to a
/// step that has started, or been passed over, in this run does nothing.
///
/// Messages reach the scripts at once, and they may stop, jump or release the story from any listener: the entry
/// holds itself across its work and looks again after every post. `End` acts once per run, and a timer removed in
/// the middle of a frame ticks no more.
class StoryEntry final : public Object {
 public:
  StoryEntry();
  ~StoryEntry() override;

  void SetData(const Ref<StoryData>& data);
  /// Resets the clock and the steps' started flags, takes a timer and the message subscriptions and posts StoryStart
  /// with the story's name. Does nothing while it runs or without a story.
  void Start();
  /// Ends and clears every step, started or not, drops the timer and the subscriptions and posts StoryStop with the
  /// story's name. Does nothing unless it runs.
  void End();

  PROPERTY Ref<StoryData> storyData() const { return m_StoryData; }
  PROPERTY bool running() const { return m_running; }
  PROPERTY bool paused() const { return m_PauseStory; }
  /// Every step has been started, or passed over by a jump, in this run.
  PROPERTY bool allStarted() const { return m_IsAllActive; }
  /// Seconds on the story clock.
  PROPERTY float clock() const;
  /// The text last posted with StoryCmdExe: the story's name, "|" and the step's id.
  PROPERTY const std::string& lastCommand() const { return m_Object; }

 private:
  const std::string& name() const { return m_StoryData->mStoryName; }
  /// The step id of a "name#id" payload that names this story. The id may have a fraction, which is dropped.
  std::optional<int> StepIdOf(const Any& value) const;
  Ref<Script_BaseData> FindStep(int guid) const;
  /// The first step not yet started, or nothing.
  Ref<Script_BaseData> NextStep() const;
  bool AllFinished() const;
  void Unsubscribe();

  void OnExecuteStory(const Ref<CustomTimer>& timer, const Any& paramList);
  void OnStoryPause(const Any& value, const Any& attachParam);
  void OnStoryContinue(const Any& value, const Any& attachParam);
  void OnStoryGetDialogue(const Any& value, const Any& attachParam);
  void OnStoryJumpCmd(const Any& value, const Any& attachParam);

  Ref<StoryData> m_StoryData;
  float m_StartTime = 0.f;
  bool m_PauseStory = false;
  bool m_IsAllActive = false;
  bool m_running = false;
  std::string m_Object;
  Ref<CustomTimer> m_CustomTimer;
};

}  // namespace StoryEditor

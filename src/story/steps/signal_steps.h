#pragma once

#include <string>

#include "core/message/logic_source_notify_data.h"
#include "story/script_base_data.h"

// Steps that talk to the scripts through messages: views, dialogue, awaited events, what to hide, sounds. Here are
// their records and file lines, and the dialogue's hand-out of lines.

namespace StoryEditor {

class Script_BossComeData final : public Script_BaseData {
 public:
  Script_BossComeData() : Script_BaseData(EScriptType::BossCome) {}
  /// Shows the boss view, and finishes.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  std::string mBossChineseName;
  std::string mBossEnglishName;
  float mDuraTime = 0.f;  ///< seconds, for the view
};

enum class EDialogueType { BarrageStory = 0, TextStory = 1 };

/// One line of a dialogue.
class StoryDialogueData final : public Object {
 public:
  bool mIsHaveExecute = false;  ///< handed out in this run
  int mModelTableID = 0;        ///< who speaks
  int mSoundID = 0;             ///< 0 for none
  float mDelay = 0.f;           ///< of the sound, in seconds
  std::string mStrDialogue;
};

class Script_DialogueData final : public Script_BaseData {
 public:
  Script_DialogueData() : Script_BaseData(EScriptType::Dialogue) {}
  /// The base start, and every line to hand out again.
  void Start() override;
  /// Opens the dialogue view. The step finishes when the view asks for a line after the last.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  /// The next line not yet handed out, with `mFlag` 1, after asking for its sound; once none is left, a record with
  /// `mFlag` 0, and the step has finished. So N lines finish on the request after the last. The record is shared:
  /// copy what you keep.
  Ref<LogicSourceNotifyData9> GetDialogue();

  EDialogueType mEDialogueType = EDialogueType::BarrageStory;
  std::string mStoryName;
  float mSpaceTime = 2.f;  ///< seconds between lines, for the view
  Ref<List<Ref<StoryDialogueData>>> mDialogueList = New<List<Ref<StoryDialogueData>>>();
};

enum class EEyeType { Open = 0, Close = 1 };

class Script_EyeData final : public Script_BaseData {
 public:
  Script_EyeData() : Script_BaseData(EScriptType::Eye) {}
  /// Shows the eye view, and finishes.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  EEyeType mTypeValue = EEyeType::Open;
};

/// Shows or hides the skip view, and closes it when the step it leads to starts.
class Script_JumpData final : public Script_BaseData {
 public:
  Script_JumpData();
  void Execute(float time) override;
  /// Listens to the starts of steps, from the step's start to its story's end.
  void AddMotify() override;
  void RemoveMotify() override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  std::string mStoryName;
  bool mIsShow = true;
  int mJumpGUID = 0;  ///< the step a skip leads to

 private:
  void OnStoryCmdExe(const Any& value, const Any& attachParam);
  void PostView(bool show, int jumpGuid);

  LogicalMessageNotifyCallback m_OnStoryCmdExe;
};

/// Holds its story until the scripts post an event: it pauses the story and continues it when the event comes. A jump
/// past a wait that has paused its story leaves the story paused: scripts rely on a jump never unpausing, and the event
/// still continues it. Only the event ends the wait, so a story that ends first leaves it waiting: the event then
/// finishes the step and continues the story by name, unless the story was played again and has not reached the wait.
class Script_WaitEventData final : public Script_BaseData {
 public:
  Script_WaitEventData();
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  std::string mStoryName;  ///< the story to pause and continue
  std::string mWaitEventName;

 private:
  void OnStoryWaitEvent(const Any& value, const Any& attachParam);
  void StopWaiting();

  LogicalMessageNotifyCallback m_OnStoryWaitEvent;
  bool m_waiting = false;
};

/// What the scripts hide during the story; each switch means what the scripts make of it.
class Script_ShieldData final : public Script_BaseData {
 public:
  Script_ShieldData() : Script_BaseData(EScriptType::Shield) {}
  /// Tells the scripts the switches, and finishes.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  bool mNPC = true;
  bool mMonster = true;
  bool mBoss = true;
  bool mPets = true;
  bool mCountry = true;
  bool mPlayerInfo = true;
  bool mOtherPlayer = true;
  bool mOtherPlayerEffect = true;
  bool mUI = true;
};

class Script_SoundData final : public Script_BaseData {
 public:
  Script_SoundData() : Script_BaseData(EScriptType::Sound) {}
  /// Asks for the sound, and finishes.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  int mSoundID = 0;  ///< 0 for none
  float mDelay = 0.f;
};

}  // namespace StoryEditor

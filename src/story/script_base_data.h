#pragma once

#include <string>

#include "base/list.h"

#include "core/frame/custom_timer.h"
#include "core/io/text_stream.h"

namespace StoryEditor {

/// The kinds of story step. The class of kind K is `Script_` K `Data`, named in the story file as "StoryEditor." and
/// the class name.
enum class EScriptType {
  None = 0,
  CameraControl = 1,
  CameraReset = 2,
  CameraLockAngle = 3,
  CameraShaker = 4,
  ModelCreate = 5,
  ModelAction = 6,
  ModelMove = 7,
  ModelDestory = 8,
  ModelEffect = 9,
  ModelBubble = 10,
  ModelTween = 11,
  ModelJump = 12,
  PlayEffect = 13,
  PlayLineEffect = 14,
  PlayerMove = 15,
  PlayerAction = 16,
  PlayerLockAction = 17,
  PlayerAutoTask = 18,
  PlayerAspect = 19,
  PlayerClick = 20,
  PlayerTransfer = 21,
  Dialogue = 22,
  BossCome = 23,
  Eye = 24,
  Jump = 25,
  WaitEvent = 26,
  Shield = 27,
  Sound = 28,
};

/// One timed step of a story. Steps belong to their story's record and are reused by every run of it; the running
/// story starts them in file order and ends the story once every step has `mIsHaveExecute`.
///
/// From `Start` until `End` a step holds one per-frame timer, which calls `Execute` with the seconds since `Start`
/// while the step has not finished. The first call comes in the frame of `Start`, with 0. A timer that was removed
/// fires no more into the step, even in the frame of its removal.
class Script_BaseData : public Object {
 public:
  Script_BaseData();
  ~Script_BaseData() override;

  /// Clears `mIsHaveExecute`, notes the time, takes a timer unless it holds one and calls `AddMotify`.
  virtual void Start();
  /// Subscribes to what the kind listens to. Nothing here.
  virtual void AddMotify();
  virtual void RemoveMotify();
  /// The kind's work, `time` seconds after `Start`. Here: ends the timer once the step has finished.
  virtual void Execute(float time);
  /// Lets go of the timer. Harmless when it holds none.
  virtual void End();
  /// Calls `RemoveMotify`, and ends the run: callbacks that the step's work left with other services act no more.
  virtual void Clear();
  /// Takes out of the scene what the step put there, when a jump passes over it. Kinds that put nothing there have
  /// nothing to take.
  virtual void ClearAll();
  /// The base line; kinds add their own lines after it. Nothing without a writer.
  virtual void Write(const Ref<StreamWriter>& writer);
  /// Reads what `Write` writes. Throws `FormatError` for a line it cannot read; nothing without a reader.
  virtual void Read(const Ref<StreamReader>& reader);

  /// The kind of the step's class, which the file's `mEType` need not match.
  PROPERTY EScriptType kind() const { return m_kind; }
  /// From `Start` to the `Clear` at its story's end.
  PROPERTY bool inRun() const { return m_inRun; }

  int mEditorPos = 0;  ///< where the step sat in the authoring tool
  int mGUID = 1;       ///< the step's id in its story
  EScriptType mEType = EScriptType::None;
  float mSatrtTime = 0.f;  ///< seconds after the story's start
  std::string mTips;       ///< the author's note

  bool mIsHaveExecute = false;  ///< its work is done
  bool mIsActive = false;       ///< started in this run, or passed over by a jump
  Ref<CustomTimer> m_CustomTimer;
  float m_StartExeTime = 0.f;  ///< game time at `Start`

 protected:
  /// The kind the class stands for; a file's `mEType` need not match it.
  explicit Script_BaseData(EScriptType kind);

  /// The common turn of steps with timed entries: ends the timer once finished; finishes once no entry is left;
  /// else hands every entry that is due (its start time strictly below `time`) and not yet handled to `handle`, in
  /// list order, marking it handled first. Stops when the run ends inside `handle`, which may reach the scripts.
  template <class Entry, class Handle>
  void ExecuteDue(const Ref<List<Ref<Entry>>>& entries, float time, Handle&& handle);
  /// Clears the handled flag of every entry.
  template <class Entry>
  static void ResetEntries(const Ref<List<Ref<Entry>>>& entries);

 private:
  void OnExecuteStory(const Ref<CustomTimer>& timer, const Any& paramList);

  EScriptType m_kind = EScriptType::None;
  bool m_inRun = false;
  CustomTimerController::OnTimerEvent m_OnExecuteStory;
};

template <class Entry, class Handle>
void Script_BaseData::ExecuteDue(const Ref<List<Ref<Entry>>>& entries, float time, Handle&& handle) {
  if (mIsHaveExecute) return End();
  const Ref<List<Ref<Entry>>> list = entries;  // the scripts may replace the list while it is walked
  bool anyLeft = false;
  for (int i = 0; list && i < list->Count(); ++i) anyLeft = anyLeft || !list->At(i)->mIsHaveExecute;
  if (!anyLeft) {
    mIsHaveExecute = true;
    return;
  }
  const Ref<Script_BaseData> self(this);
  for (int i = 0; i < list->Count() && m_inRun; ++i) {
    const Ref<Entry> entry = list->At(i);
    if (entry->mIsHaveExecute || !(entry->mStartTime < time)) continue;
    entry->mIsHaveExecute = true;
    handle(*entry);
  }
}

template <class Entry>
void Script_BaseData::ResetEntries(const Ref<List<Ref<Entry>>>& entries) {
  if (!entries) return;
  for (const Ref<Entry>& entry : *entries) entry->mIsHaveExecute = false;
}

}  // namespace StoryEditor

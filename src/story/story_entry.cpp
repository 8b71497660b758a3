/*
 * Plays a story's steps from a timer callback, against a clock that is just game time less
 * m_StartTime. Start takes the timer and subscriptions, OnExecuteStory starts due steps, and End
 * gives everything back. Progress lies in flags on the steps themselves: mIsActive marks one as
 * started or passed over, and mIsHaveExecute tells that it has finished. The steps belong to the
 * StoryData, so their flags can outlast an entry. Continue and jump work by moving m_StartTime.
 */
#include "story/story_entry.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"
#include "story/steps/signal_steps.h"

namespace StoryEditor {

namespace {

using Message = ELogicalMessageType;

LogicalMessageNotify& Bus() { return LogicalMessageNotify::Instance(); }

}  // namespace

StoryEntry::StoryEntry() = default;

// Covers an entry destroyed without End, whose callbacks are bound to this object.
StoryEntry::~StoryEntry() { Unsubscribe(); }

void StoryEntry::SetData(const Ref<StoryData>& data) { m_StoryData = data; }

// Started at game time 100, the clock reads 3.5 at 103.5. It has meaning only during a run, since
// End sets m_StartTime to 0.
float StoryEntry::clock() const { return Engine::Time::time() - m_StartTime; }

void StoryEntry::Start() {
  if (m_running || !m_StoryData) return;
  const Ref<StoryEntry> self(this);
  m_running = true;
  m_Object.clear();
  m_StartTime = Engine::Time::time();
  m_PauseStory = m_IsAllActive = false;
  if (const Ref<List<Ref<Script_BaseData>>> steps = m_StoryData->mStoryDataList) {
    for (const Ref<Script_BaseData>& step : *steps) step->mIsActive = false;
  }
  if (!m_CustomTimer) {
    m_CustomTimer = CustomTimerController::Instance().AddListener({this, &StoryEntry::OnExecuteStory}, {}, 0.f);
  }
  Bus().AddNotify(Message::StoryPause, {this, &StoryEntry::OnStoryPause});
  Bus().AddNotify(Message::StoryContinue, {this, &StoryEntry::OnStoryContinue});
  Bus().AddNotify(Message::StoryGetDialogue, {this, &StoryEntry::OnStoryGetDialogue});
  Bus().AddNotify(Message::StoryJumpCmd, {this, &StoryEntry::OnStoryJumpCmd});
  // Posted last, so that a listener which ends the story at once finds the timer and all four
  // subscriptions there to remove. Posted earlier, the lines after it would subscribe an entry
  // that has ended.
  Bus().Notify(Message::StoryStart, name());
}

void StoryEntry::End() {
  if (!m_running) return;
  const Ref<StoryEntry> self(this);
  // Cleared before any step or listener is called, so a nested End returns at the guard and
  // StoryStop goes out once.
  m_running = false;
  m_Object.clear();
  m_StartTime = 0.f;
  m_PauseStory = m_IsAllActive = false;
  // The scripts may have taken the step list away: the story then still ends.
  const Ref<List<Ref<Script_BaseData>>> steps = m_StoryData->mStoryDataList;
  for (int i = 0; steps && i < steps->Count(); ++i) {
    const Ref<Script_BaseData> step = steps->At(i);
    Engine::Guarded([&] {
      step->End();
      step->Clear();
    });
  }
  // The old entry stops listening before StoryStop goes out, so if a listener starts the story
  // anew, pause and jump messages for that name reach only the new run.
  Unsubscribe();
  Bus().Notify(Message::StoryStop, name());
}

void StoryEntry::Unsubscribe() {
  // The member is emptied before the removal, so a second call, from the destructor after End,
  // finds no timer.
  if (const Ref<CustomTimer> timer = std::exchange(m_CustomTimer, nullptr)) {
    CustomTimerController::Instance().RemoveListener(timer);
  }
  Bus().RemoveNotify(Message::StoryPause, {this, &StoryEntry::OnStoryPause});
  Bus().RemoveNotify(Message::StoryContinue, {this, &StoryEntry::OnStoryContinue});
  Bus().RemoveNotify(Message::StoryGetDialogue, {this, &StoryEntry::OnStoryGetDialogue});
  Bus().RemoveNotify(Message::StoryJumpCmd, {this, &StoryEntry::OnStoryJumpCmd});
}

Ref<Script_BaseData> StoryEntry::NextStep() const {
  if (!m_StoryData->mStoryDataList) return nullptr;
  for (const Ref<Script_BaseData>& step : *m_StoryData->mStoryDataList) {
    if (!step->mIsActive) return step;
  }
  return nullptr;
}

// An empty list counts as finished, so a story with no steps ends on its first unpaused tick.
bool StoryEntry::AllFinished() const {
  if (!m_StoryData->mStoryDataList) return false;  // a story without its steps waits to be stopped
  for (const Ref<Script_BaseData>& step : *m_StoryData->mStoryDataList) {
    if (!step->mIsHaveExecute) return false;
  }
  return true;
}

Ref<Script_BaseData> StoryEntry::FindStep(int guid) const {
  if (!m_StoryData->mStoryDataList) return nullptr;
  for (const Ref<Script_BaseData>& step : *m_StoryData->mStoryDataList) {
    if (step->mGUID == guid) return step;
  }
  return nullptr;
}

void StoryEntry::OnExecuteStory(const Ref<CustomTimer>& timer, const Any&) {
  // A timer removed during this frame's pass still fires once: only the timer of the current run counts.
  if (timer != m_CustomTimer || !m_running || m_PauseStory || !m_StoryData->mStoryDataList) return;
  const Ref<StoryEntry> self(this);
  // With start times 0, 5 and 2, the third step waits for the second: it starts on the tick after
  // the one that reaches 5, although its own time passed long before.
  if (const Ref<Script_BaseData> step = NextStep(); step && clock() >= step->mSatrtTime) {
    // Set before Start, so that a jump to this same step, posted while it starts, is refused.
    step->mIsActive = true;
    step->Start();
    // If the step ended the story, StoryStop is already out, and a StoryCmdExe must not follow it.
    if (!m_running) return;
    m_Object = fmt::format("{}|{}", name(), step->mGUID);
    Bus().Notify(Message::StoryCmdExe, m_Object);
    if (!m_running) return;
  }
  if (!m_IsAllActive) {
    // Asked again because the step just started may be the last; the jump view is then posted on
    // this same tick, once per run.
    if (NextStep()) return;
    m_IsAllActive = true;
    Bus().Notify(Message::StoryShowUI, LogicSourceNotifyData::G("StoryJumpView", name(), false, 0));
    if (!m_running) return;
  }
  if (AllFinished()) End();
}

// For a story "intro", "intro#12.7" gives 12, while "outro#12" and a bare "intro" give nothing.
// Each entry hears the messages for other stories too, so the name check is what separates them.
std::optional<int> StoryEntry::StepIdOf(const Any& value) const {
  if (value.empty()) return std::nullopt;
  const std::vector<std::string> parts = Text::Split(value.ToString(), '#');
  if (parts.size() < 2 || parts[0] != name()) return std::nullopt;
  const std::optional<double> id = Text::TryParse<double>(parts[1]);
  if (!id) return std::nullopt;
  return static_cast<int>(*id);
}

void StoryEntry::OnStoryPause(const Any& value, const Any&) {
  if (!value.empty() && value.ToString() == name()) m_PauseStory = true;
}

void StoryEntry::OnStoryContinue(const Any& value, const Any&) {
  if (value.empty() || value.ToString() != name()) return;
  m_PauseStory = false;
  // The clock begins again at 0, so a next step with start time 5 comes due 5 seconds after
  // continuing, however long the story ran before the pause.
  m_StartTime = Engine::Time::time();
}

void StoryEntry::OnStoryGetDialogue(const Any& value, const Any&) {
  const std::optional<int> guid = StepIdOf(value);
  if (!guid) return;
  const Ref<Script_DialogueData> dialogue = Cast<Script_DialogueData>(FindStep(*guid));
  if (!dialogue) return;
  const Ref<StoryEntry> self(this);
  const Ref<LogicSourceNotifyData9> line = dialogue->GetDialogue();
  line->mStoryName = name();
  Bus().Notify(Message::StoryDialogueData, line);
}

void StoryEntry::OnStoryJumpCmd(const Any& value, const Any&) {
  const std::optional<int> guid = StepIdOf(value);
  if (!guid) return;
  const Ref<Script_BaseData> target = FindStep(*guid);
  // A story that has reached the target, or been led past it, would be led back: the steps after the target would
  // come late, and the earlier steps' work would be taken away again while the story winds up.
  if (!target || target->mIsActive) return;
  const Ref<StoryEntry> self(this);
  const Ref<List<Ref<Script_BaseData>>> steps = m_StoryData->mStoryDataList;
  for (int i = 0; i < steps->Count() && steps->At(i) != target; ++i) {
    const Ref<Script_BaseData> step = steps->At(i);
    Engine::Guarded([&] { step->ClearAll(); });
    // Both flags are needed: mIsActive makes NextStep pass the step over, and mIsHaveExecute keeps
    // AllFinished from waiting for it.
    step->mIsActive = step->mIsHaveExecute = true;
  }
  // At game time 100, a target with start time 12 gives 88. The clock then reads 12, and the
  // target is due on the next tick.
  m_StartTime = Engine::Time::time() - target->mSatrtTime;
}

}  // namespace StoryEditor

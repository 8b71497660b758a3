/*
 * Turns story steps into messages and sound requests, and keeps their fields as text lines. Most
 * steps are done once Execute has posted. Two finish later: the dialogue when GetDialogue is asked
 * for a line and has none left, the wait when its event arrives. The jump and wait steps also
 * listen on the bus, each through one callback member used both to register and to remove. Message
 * values are read by position, so their order is part of the agreement with the listeners.
 */
#include "story/steps/signal_steps.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "story/internal/step_services.h"
#include "story/internal/story_line.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;
using Message = ELogicalMessageType;
using Services::Bus;

void Script_BossComeData::Execute(float) {
  if (mIsHaveExecute) return;
  // Set before the message goes out, so a listener that leads back here finds the step finished
  // and the view is not asked for twice.
  mIsHaveExecute = true;
  Bus().Notify(Message::StoryShowUI,
               LogicSourceNotifyData::G("StoryBossComeView", mBossChineseName, mBossEnglishName, mDuraTime));
}

void Script_BossComeData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields)
      .Add("mBossChineseName", mBossChineseName)
      .Add("mBossEnglishName", mBossEnglishName)
      .Add("mDuraTime", mDuraTime)
      .WriteTo(*writer);
}

void Script_BossComeData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mBossChineseName")
      mBossChineseName = Line::String(field);
    else if (field.key == "mBossEnglishName")
      mBossEnglishName = Line::String(field);
    else if (field.key == "mDuraTime")
      mDuraTime = Line::Real(field);
  });
}

// Without this reset a replayed story would find every line handed out, and the first request
// would end the dialogue without text. The list itself must not be null.
void Script_DialogueData::Start() {
  Script_BaseData::Start();
  for (const Ref<StoryDialogueData>& line : *mDialogueList) line->mIsHaveExecute = false;
}

// Does not set mIsHaveExecute; GetDialogue does that when the lines run out. Until then another
// call posts the view message again.
void Script_DialogueData::Execute(float) {
  if (mIsHaveExecute) return End();
  // Scripts read the id as a number: a float, which Lua prints with a fraction.
  Bus().Notify(Message::StoryShowUI, LogicSourceNotifyData::G("StoryDialogueView", static_cast<int>(mEDialogueType),
                                                              mStoryName, static_cast<float>(mGUID), mSpaceTime));
  End();
}

// Hands out one line per request, in list order. With two lines, the first and second requests
// return them with 1, and the third returns the closing record with 0 and finishes the step. An
// empty list finishes on the first request.
Ref<LogicSourceNotifyData9> Script_DialogueData::GetDialogue() {
  const int nobody = 0, noneLeft = 0, oneLine = 1;
  Ref<LogicSourceNotifyData9> record = LogicSourceNotifyData::G(mStoryName, nobody, std::string_view(), noneLeft);
  for (const Ref<StoryDialogueData>& line : *mDialogueList) {
    if (line->mIsHaveExecute) continue;
    // Marks the line, not the step: the step stays unfinished even after its last line, so the
    // view can still show that line until it asks again.
    line->mIsHaveExecute = true;
    record = LogicSourceNotifyData::G(mStoryName, line->mModelTableID, line->mStrDialogue, oneLine);
    Services::PostSound(line->mSoundID, line->mDelay);
    return record;
  }
  mIsHaveExecute = true;
  return record;
}

void Script_DialogueData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields)
      .Add("mEDialogueType", mEDialogueType)
      .Add("mStoryName", mStoryName)
      .Add("mSpaceTime", mSpaceTime)
      .WriteTo(*writer);
  // The count stands between the step's own line and the dialogue lines, because Read needs it to
  // know how many lines belong to this step.
  Line::WriteCount(*writer, mDialogueList->Count());
  for (const Ref<StoryDialogueData>& line : *mDialogueList) {
    Builder(Line::kFields)
        .Add("mModelTableID", line->mModelTableID)
        .Add("mSoundID", line->mSoundID)
        .Add("mDelay", line->mDelay)
        .Add("mStrDialogue", line->mStrDialogue)
        .WriteTo(*writer);
  }
}

void Script_DialogueData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mEDialogueType")
      mEDialogueType = Line::Enum<EDialogueType>(field);
    else if (field.key == "mStoryName")
      mStoryName = Line::String(field);
    else if (field.key == "mSpaceTime")
      mSpaceTime = Line::Real(field);
  });
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  // With no readable count, or one of zero or less, the list the step already has is kept rather
  // than emptied.
  if (!count || *count <= 0) return;
  // The new list is filled aside and put in place only when complete, so reading replaces the old
  // lines instead of adding to them.
  const auto lines = New<List<Ref<StoryDialogueData>>>();
  for (int64_t i = 0; i < *count; ++i) {
    // Each entry starts from the defaults, so a key absent from its line gives 0 or empty text and
    // never carries over from the line before.
    const auto line = New<StoryDialogueData>();
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mModelTableID")
        line->mModelTableID = Line::Int(field);
      else if (field.key == "mSoundID")
        line->mSoundID = Line::Int(field);
      else if (field.key == "mDelay")
        line->mDelay = Line::Real(field);
      else if (field.key == "mStrDialogue")
        line->mStrDialogue = Line::String(field);
    });
    lines->Add(line);
  }
  mDialogueList = lines;
}

// Sends the type as a number, 0 to open and 1 to close. Later calls only reach End, so the view is
// asked for once per run.
void Script_EyeData::Execute(float) {
  if (mIsHaveExecute) return End();
  mIsHaveExecute = true;
  Bus().Notify(Message::StoryShowUI, LogicSourceNotifyData::G("StoryEyeView", static_cast<int>(mTypeValue)));
  End();
}

void Script_EyeData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kFields).Add("mTypeValue", mTypeValue).WriteTo(*writer);
}

void Script_EyeData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mTypeValue") mTypeValue = Line::Enum<EEyeType>(field);
  });
}

Script_JumpData::Script_JumpData()
    : Script_BaseData(EScriptType::Jump), m_OnStoryCmdExe(this, &Script_JumpData::OnStoryCmdExe) {}

// Posts in both cases: with mIsShow false the same message asks the view to hide.
void Script_JumpData::Execute(float) {
  if (mIsHaveExecute) return End();
  mIsHaveExecute = true;
  PostView(mIsShow, mJumpGUID);
  End();
}

// Must name the same message and callback as RemoveMotify, or the removal would not match what was
// added.
void Script_JumpData::AddMotify() { Bus().AddNotify(Message::StoryCmdExe, m_OnStoryCmdExe); }

void Script_JumpData::RemoveMotify() { Bus().RemoveNotify(Message::StoryCmdExe, m_OnStoryCmdExe); }

void Script_JumpData::PostView(bool show, int jumpGuid) {
  Bus().Notify(Message::StoryShowUI, LogicSourceNotifyData::G("StoryJumpView", mStoryName, show, jumpGuid));
}

void Script_JumpData::OnStoryCmdExe(const Any& value, const Any&) {
  // "story|step": the skip view closes once the step it leads to has started.
  if (value.kind() != Any::Kind::Text) return;
  const std::vector<std::string> parts = Text::Split(value.text(), '|');
  if (parts.size() != 2) return;
  const std::optional<int> guid = Text::TryParse<int>(parts[1]);
  // For story "intro" and mJumpGUID 12, "intro|12" closes the view, while "intro|13" belongs to
  // another step. "intro" alone, "intro|x" and a text with a second bar are dropped. The close is
  // posted whether or not this step showed the view.
  if (guid && parts[0] == mStoryName && *guid == mJumpGUID) PostView(false, 0);
}

void Script_JumpData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields)
      .Add("mStoryName", mStoryName)
      .Add("mIsShow", mIsShow)
      .Add("mJumpGUID", mJumpGUID)
      .WriteTo(*writer);
}

void Script_JumpData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mStoryName")
      mStoryName = Line::String(field);
    else if (field.key == "mIsShow")
      mIsShow = Line::Flag(field);
    else if (field.key == "mJumpGUID")
      mJumpGUID = Line::Int(field);
  });
}

Script_WaitEventData::Script_WaitEventData()
    : Script_BaseData(EScriptType::WaitEvent), m_OnStoryWaitEvent(this, &Script_WaitEventData::OnStoryWaitEvent) {}

// Pauses the story and starts to listen, but leaves mIsHaveExecute false: only the event finishes
// the step. Listening starts after the pause has gone out, so the event has to be posted after
// that.
void Script_WaitEventData::Execute(float) {
  if (mIsHaveExecute) return End();
  End();
  Bus().Notify(Message::StoryPause, mStoryName);
  // A listener may have stopped the story.
  if (!inRun() || m_waiting) return;
  // A wait left over from an earlier run is still registered, and the check above keeps it from
  // being added twice. One event then answers once.
  m_waiting = true;
  Bus().AddNotify(Message::StoryWaitEvent, m_OnStoryWaitEvent, mGUID);
}

// Acts only when the event's text equals mWaitEventName and the attached number is this step's
// mGUID. With "door" and 5, "door" with 6 is another step's wait and leaves this one listening.
void Script_WaitEventData::OnStoryWaitEvent(const Any& value, const Any& attachParam) {
  if (value.empty() || attachParam.kind() != Any::Kind::Integer || !m_waiting) return;
  if (value.ToString() != mWaitEventName || attachParam.integer() != mGUID) return;
  // Listening stops before the story is continued, so if that message leads to the story being
  // played again, Execute finds m_waiting false and can register afresh.
  StopWaiting();
  // The story was played again and its new run has not reached the wait: the event belongs to that run's wait.
  if (!mIsActive) return;
  // Must come before the continue message: a resumed story that found the step unfinished would
  // post the pause again.
  mIsHaveExecute = true;
  Bus().Notify(Message::StoryContinue, mStoryName);
}

void Script_WaitEventData::StopWaiting() {
  // Clearing and testing the flag in one step makes a repeated call harmless, and removes the
  // callback only if it was added.
  if (std::exchange(m_waiting, false)) Bus().RemoveNotify(Message::StoryWaitEvent, m_OnStoryWaitEvent);
}

void Script_WaitEventData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // Only the names are saved; m_waiting belongs to the run and is not part of the file.
  Builder(Line::kFields).Add("mWaitEventName", mWaitEventName).Add("mStoryName", mStoryName).WriteTo(*writer);
}

void Script_WaitEventData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mWaitEventName")
      mWaitEventName = Line::String(field);
    else if (field.key == "mStoryName")
      mStoryName = Line::String(field);
  });
}

namespace {

/// The shield's switches, in file order.
constexpr std::pair<std::string_view, bool Script_ShieldData::*> kShieldSwitches[] = {
    {"mNPC", &Script_ShieldData::mNPC},
    {"mMonster", &Script_ShieldData::mMonster},
    {"mBoss", &Script_ShieldData::mBoss},
    {"mPets", &Script_ShieldData::mPets},
    {"mCountry", &Script_ShieldData::mCountry},
    {"mPlayerInfo", &Script_ShieldData::mPlayerInfo},
    {"mOtherPlayer", &Script_ShieldData::mOtherPlayer},
    {"mOtherPlayerEffect", &Script_ShieldData::mOtherPlayerEffect},
    {"mUI", &Script_ShieldData::mUI},
};

}  // namespace

void Script_ShieldData::Execute(float) {
  if (mIsHaveExecute) return;
  mIsHaveExecute = true;
  // This order is written out separately from kShieldSwitches, so a new switch has to be added in
  // both places.
  Bus().Notify(Message::StoryShield, LogicSourceNotifyData::G(mNPC, mMonster, mBoss, mPets, mCountry, mPlayerInfo,
                                                              mOtherPlayer, mOtherPlayerEffect, mUI));
}

void Script_ShieldData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder line(Line::kFields);
  // The table holds member pointers, so Write and Read share one list of keys and cannot drift
  // apart.
  for (const auto& [key, flag] : kShieldSwitches) line.Add(key, this->*flag);
  line.WriteTo(*writer);
}

void Script_ShieldData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    // Each field is compared with the whole table. The keys differ, so at most one switch is set;
    // an unknown key changes nothing, and a switch absent from the line keeps its value.
    for (const auto& [key, flag] : kShieldSwitches) {
      if (field.key == key) this->*flag = Line::Flag(field);
    }
  });
}

void Script_SoundData::Execute(float) {
  if (mIsHaveExecute) return;
  mIsHaveExecute = true;
  // The delay is handed on with the request, so the step finishes at once and does not wait for
  // the sound. An id of 0 is passed on as well.
  Services::PostSound(mSoundID, mDelay);
}

void Script_SoundData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kFields).Add("mSoundID", mSoundID).Add("mDelay", mDelay).WriteTo(*writer);
}

void Script_SoundData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mSoundID")
      mSoundID = Line::Int(field);
    else if (field.key == "mDelay")
      mDelay = Line::Real(field);
  });
}

}  // namespace StoryEditor

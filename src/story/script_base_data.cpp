/*
 * Drives the life of one story step and stores the line that opens its record. Start arms a timer
 * whose callback turns game time into seconds since Start and passes them to the virtual Execute,
 * where a kind does its work. Setting mIsHaveExecute stops further turns, End hands the timer
 * back, and Clear closes the run. Kinds that store more call Write and Read here first, so the
 * base line comes first on both sides.
 */
#include "story/script_base_data.h"

#include "engine/scene/time.h"
#include "story/internal/story_line.h"

namespace StoryEditor {

Script_BaseData::Script_BaseData() : Script_BaseData(EScriptType::None) {}

Script_BaseData::Script_BaseData(EScriptType kind)
    : mEType(kind), m_kind(kind), m_OnExecuteStory(this, &Script_BaseData::OnExecuteStory) {}

Script_BaseData::~Script_BaseData() { End(); }

void Script_BaseData::Start() {
  mIsHaveExecute = false;
  m_inRun = true;
  m_StartExeTime = Engine::Time::time();
  if (!m_CustomTimer) m_CustomTimer = CustomTimerController::Instance().AddListener(m_OnExecuteStory, {}, 0.f);
  AddMotify();
}

void Script_BaseData::AddMotify() {}

void Script_BaseData::RemoveMotify() {}

void Script_BaseData::Execute(float) {
  if (mIsHaveExecute) End();
}

void Script_BaseData::End() {
  // Emptied before the service is called, so a second End, or the destructor's, finds null and
  // does nothing.
  if (const Ref<CustomTimer> timer = std::exchange(m_CustomTimer, nullptr)) {
    CustomTimerController::Instance().RemoveListener(timer);
  }
}

void Script_BaseData::Clear() {
  RemoveMotify();
  m_inRun = false;
}

void Script_BaseData::OnExecuteStory(const Ref<CustomTimer>& timer, const Any&) {
  // The timer service drops a removed timer only at its next pass, so one removed in this pass still fires.
  if (timer != m_CustomTimer || mIsHaveExecute) return;
  // Keeps the step alive until Execute returns, even if its work drops the other references.
  const Ref<Script_BaseData> self(this);
  Execute(Engine::Time::time() - m_StartExeTime);
}

void Script_BaseData::ClearAll() {}

void Script_BaseData::Write(const Ref<StreamWriter>& writer) {
  if (!writer) return;
  Line::Builder(Line::kFields)
      .Add("mEditorPos", mEditorPos)
      .Add("mGUID", mGUID)
      .Add("mEType", mEType)
      .Add("mSatrtTime", mSatrtTime)
      .Add("mTips", mTips)
      .WriteTo(*writer);
}

void Script_BaseData::Read(const Ref<StreamReader>& reader) {
  if (!reader) return;
  // Other keys are skipped, and a field missing from the line keeps its value.
  Line::ReadFields(*reader, Line::kFields, [&](const Line::Field& field) {
    if (field.key == "mEditorPos")
      mEditorPos = Line::Int(field);
    else if (field.key == "mGUID")
      mGUID = Line::Int(field);
    else if (field.key == "mEType")
      mEType = Line::Enum<EScriptType>(field);
    else if (field.key == "mSatrtTime")
      mSatrtTime = Line::Real(field);
    else if (field.key == "mTips")
      mTips = Line::String(field);
  });
}

}  // namespace StoryEditor

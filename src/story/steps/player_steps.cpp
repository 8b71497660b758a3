#include "story/steps/player_steps.h"

#include "story/internal/story_line.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;

namespace {

/// A line of one flag, "key_{0}".
void WriteFlag(const Ref<StreamWriter>& writer, std::string_view key, bool value) {
  if (writer) Builder(Line::kFields).Add(key, value).WriteTo(*writer);
}

void ReadFlag(const Ref<StreamReader>& reader, std::string_view key, bool& value) {
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == key) value = Line::Flag(field);
  });
}

/// A vector line of one vector, taken only when its first key is `key`.
void ReadLeadingPoint(const Ref<StreamReader>& reader, std::string_view key, Vector3& value) {
  Line::ReadLeading(*reader, Line::kBarFields, key, [&](const Field& field) { value = Line::Point(field); });
}

}  // namespace

void Script_PlayerMoveData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kBarFields).Add("mTargetPos", mTargetPos).Add("mTargetAspect", mTargetAspect).WriteTo(*writer);
  Builder(Line::kBarFields).Add("mIsRun", mIsRun).Add("mIsUnLockAction", mIsUnLockAction).WriteTo(*writer);
}

void Script_PlayerMoveData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mTargetPos")
      mTargetPos = Line::Point(field);
    else if (field.key == "mTargetAspect")
      mTargetAspect = Line::Point(field);
  });
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mIsRun")
      mIsRun = Line::Flag(field);
    else if (field.key == "mIsUnLockAction")
      mIsUnLockAction = Line::Flag(field);
  });
}

void Script_PlayerActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kBarFields).Add("mPos", mPos).WriteTo(*writer);
  Builder(Line::kFields)
      .Add("mActionName", mActionName)
      .Add("mFadeTime", mFadeTime)
      .Add("mWrapMode", mWrapMode)
      .WriteTo(*writer);
}

void Script_PlayerActionData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  ReadLeadingPoint(reader, "mPos", mPos);
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mActionName")
      mActionName = Line::String(field);
    else if (field.key == "mFadeTime")
      mFadeTime = Line::Real(field);
    else if (field.key == "mWrapMode")
      mWrapMode = Line::Wrap(field);
  });
}

void Script_PlayerAspectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kBarFields).Add("mAspect", mAspect).WriteTo(*writer);
}

void Script_PlayerAspectData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (reader) ReadLeadingPoint(reader, "mAspect", mAspect);
}

void Script_PlayerLockActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  WriteFlag(writer, "mIsLock", mIsLock);
}

void Script_PlayerLockActionData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsLock", mIsLock);
}

void Script_PlayerClickData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  WriteFlag(writer, "mIsLock", mIsClick);
}

void Script_PlayerClickData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsLock", mIsClick);
}

void Script_PlayerAutoTaskData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  WriteFlag(writer, "mIsAuto", mIsAuto);
}

void Script_PlayerAutoTaskData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsAuto", mIsAuto);
}

void Script_PlayerTransferData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kFields).Add("mValue", mValue).WriteTo(*writer);
}

void Script_PlayerTransferData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mValue") mValue = Line::Int(field);
  });
}

}  // namespace StoryEditor

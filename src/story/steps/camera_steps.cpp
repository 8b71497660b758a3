#include "story/steps/camera_steps.h"

#include "story/internal/story_line.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;

Script_CameraControlData::Script_CameraControlData() : Script_BaseData(EScriptType::CameraControl) {}

void Script_CameraControlData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields)
      .Add("mLookType", mLookType)
      .Add("mEaseType", mEaseType)
      .Add("mLoopType", mLoopType)
      .Add("mDelay", mDelay)
      .Add("mDuration", mDuration)
      .Add("mFlash", mFlash)
      .Add("mModelGameID", mModelGameID)
      .WriteTo(*writer);
  Builder(Line::kBarFields).Add("mRotation", mRotation).WriteTo(*writer);
  Line::WriteCount(*writer, mPathList->Count());
  for (const Vector3& point : *mPathList) writer->WriteLine(Line::FromPoint(point));
}

void Script_CameraControlData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mLookType")
      mLookType = Line::Enum<Logic::Others::Path::PathLookType>(field);
    else if (field.key == "mEaseType")
      mEaseType = Line::Enum<EEaseType>(field);
    else if (field.key == "mLoopType")
      mLoopType = Line::Enum<Logic::Others::Path::PathLoopType>(field);
    else if (field.key == "mDelay")
      mDelay = Line::Real(field);
    else if (field.key == "mDuration")
      mDuration = Line::Real(field);
    else if (field.key == "mFlash")
      mFlash = Line::Flag(field);
    else if (field.key == "mModelGameID")
      mModelGameID = Line::Unsigned(field);
  });
  Line::ReadLeading(*reader, Line::kBarFields, "mRotation",
                    [&](const Field& field) { mRotation = Line::Point(field); });
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count) return;
  mPathList->Clear();
  for (int64_t i = 0; i < *count; ++i) mPathList->Add(Line::Point(Line::Next(*reader)));
}

void Script_CameraResetData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kFields).Add("mDelay", mDelay).Add("mDuration", mDuration).WriteTo(*writer);
}

void Script_CameraResetData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mDelay")
      mDelay = Line::Real(field);
    else if (field.key == "mDuration")
      mDuration = Line::Real(field);
  });
}

void Script_CameraLockAngleData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kFields).Add("mIsLockAngle", mIsLockAngle).WriteTo(*writer);
}

void Script_CameraLockAngleData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mIsLockAngle") mIsLockAngle = Line::Flag(field);
  });
}

void Script_CameraShakerData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields).Add("mTotalTime", mTotalTime).WriteTo(*writer);
  Line::WriteCount(*writer, mCameraShakerDataList->Count());
  for (const Ref<StoryCameraShakerData>& shake : *mCameraShakerDataList) {
    Builder(Line::kFields)
        .Add("mStartTime", shake->mStartTime)
        .Add("mOffsetX", shake->mOffsetX)
        .Add("mOffsetY", shake->mOffsetY)
        .Add("mOffsetZ", shake->mOffsetZ)
        .WriteTo(*writer);
  }
}

void Script_CameraShakerData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mTotalTime") mTotalTime = Line::Real(field);
  });
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count || *count <= 0) return;
  const auto shakes = New<List<Ref<StoryCameraShakerData>>>();
  for (int64_t i = 0; i < *count; ++i) {
    const auto shake = New<StoryCameraShakerData>();
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mStartTime")
        shake->mStartTime = Line::Real(field);
      else if (field.key == "mOffsetX")
        shake->mOffsetX = Line::Real(field);
      else if (field.key == "mOffsetY")
        shake->mOffsetY = Line::Real(field);
      else if (field.key == "mOffsetZ")
        shake->mOffsetZ = Line::Real(field);
    });
    shakes->Add(shake);
  }
  mCameraShakerDataList = shakes;
}

}  // namespace StoryEditor

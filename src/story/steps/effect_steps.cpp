#include "story/steps/effect_steps.h"

#include "story/internal/story_line.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;

namespace {

constexpr uint64_t kEffectIdBase = 100000;

}  // namespace

void Script_PlayEffectData::set_mEffectName(const std::string& value) {
  if (value.empty() || value == m_EffectName) return;
  m_EffectName = value;
  mModelGameID = static_cast<uint64_t>(static_cast<int64_t>(mGUID) + static_cast<int64_t>(kEffectIdBase));
}

void Script_PlayEffectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kBarFields)
      .Add("mEffectName", m_EffectName)
      .Add("mDuration", mDuration)
      .Add("mIsStartEffect", mIsStartEffect)
      .Add("mStoryName", mStoryName)
      .Add("mModelGameID", mModelGameID)
      .Add("mSoundID", mSoundID)
      .Add("mDelay", mDelay)
      .WriteTo(*writer);
  Builder(Line::kBarFields).Add("mPos", mPos).Add("mForward", mForward).WriteTo(*writer);
}

void Script_PlayEffectData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mEffectName")
      set_mEffectName(std::string(Line::String(field)));
    else if (field.key == "mDuration")
      mDuration = Line::Real(field);
    else if (field.key == "mIsStartEffect")
      mIsStartEffect = Line::Flag(field);
    else if (field.key == "mStoryName")
      mStoryName = Line::String(field);
    else if (field.key == "mModelGameID")
      mModelGameID = Line::Unsigned(field);
    else if (field.key == "mSoundID")
      mSoundID = Line::Int(field);
    else if (field.key == "mDelay")
      mDelay = Line::Real(field);
  });
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mPos")
      mPos = Line::Point(field);
    else if (field.key == "mForward")
      mForward = Line::Point(field);
  });
}

void Script_PlayLineEffectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kHashFields)
      .Add("mReleaserGUID", mReleaserGUID)
      .Add("mTargetGUID", mTargetGUID)
      .Add("mSpeed", mSpeed)
      .Add("mLaunchEffectName", mLaunchEffectName)
      .Add("mEffectName", mEffectName)
      .Add("mHitEffectName", mHitEffectName)
      .Add("mStartMountID", mStartMountID)
      .Add("mHitID", mHitID)
      .Add("mDuringTime", mDuringTime)
      .Add("mDisTime", mDisTime)
      .Add("mEndOffset", mEndOffset)
      .Add("mSoundID", mSoundID)
      .Add("mDelay", mDelay)
      .WriteTo(*writer);
  Builder(Line::kBarFields).Add("mStartPoint", mStartPoint).Add("mTargetPoint", mTargetPoint).WriteTo(*writer);
}

void Script_PlayLineEffectData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kHashFields, [&](const Field& field) {
    if (field.key == "mReleaserGUID")
      mReleaserGUID = Line::Unsigned(field);
    else if (field.key == "mTargetGUID")
      mTargetGUID = Line::Unsigned(field);
    else if (field.key == "mSpeed")
      mSpeed = Line::Real(field);
    else if (field.key == "mLaunchEffectName")
      mLaunchEffectName = Line::String(field);
    else if (field.key == "mEffectName")
      mEffectName = Line::String(field);
    else if (field.key == "mHitEffectName")
      mHitEffectName = Line::String(field);
    else if (field.key == "mStartMountID")
      mStartMountID = Line::Int(field);
    else if (field.key == "mHitID")
      mHitID = Line::Int(field);
    else if (field.key == "mDuringTime")
      mDuringTime = Line::Real(field);
    else if (field.key == "mDisTime")
      mDisTime = Line::Real(field);
    else if (field.key == "mEndOffset")
      mEndOffset = Line::Real(field);
    else if (field.key == "mSoundID")
      mSoundID = Line::Int(field);
    else if (field.key == "mDelay")
      mDelay = Line::Real(field);
  });
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mStartPoint")
      mStartPoint = Line::Point(field);
    else if (field.key == "mTargetPoint")
      mTargetPoint = Line::Point(field);
  });
}

}  // namespace StoryEditor

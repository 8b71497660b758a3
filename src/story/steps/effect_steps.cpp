/*
 * Plays effects and line effects as steps of a story, with a sound for each, and stores both kinds
 * of step as text lines. Execute does the whole work in its first turn and marks the step finished
 * there, so the story does not wait for an effect to run out. What was played is remembered as
 * leases in m_List. ClearAll releases it when a jump passes the step, while Clear merely forgets
 * it, so ClearAll has an effect only before Clear.
 */
#include "story/steps/effect_steps.h"

#include "effect/beam/line_system.h"
#include "effect/object/effect_controller.h"
#include "engine/scene/node.h"
#include "story/internal/step_services.h"
#include "story/internal/story_line.h"
#include "story/story_object_controller.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;
using Services::PostSound;

namespace {

// Added to a step's mGUID to form its effect's id, so mGUID 7 gives 100007.
constexpr uint64_t kEffectIdBase = 100000;

}  // namespace

void Script_PlayEffectData::set_mEffectName(const std::string& value) {
  // An empty or unchanged name leaves the id alone too, so an id set by hand survives.
  if (value.empty() || value == m_EffectName) return;
  m_EffectName = value;
  // Uses mGUID as it is now; a later change of mGUID does not reach the id. Read has the base
  // line, and with it mGUID, behind it when it gets here.
  mModelGameID = static_cast<uint64_t>(static_cast<int64_t>(mGUID) + static_cast<int64_t>(kEffectIdBase));
}

void Script_PlayEffectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // mEffectName must stay ahead of mModelGameID. Read applies fields in line order, and setting
  // the name derives a new id, which the stored id then replaces; the other way round, the stored
  // id would be lost.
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
  // The second line is required: Read throws if the file ends before it, with the fields of the
  // first already set.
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
  // This form does not cut at "_", so a name such as "fire_big" is read back whole, while one that
  // holds "#" or "|" would be cut short.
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

void Script_PlayEffectData::Start() {
  Script_BaseData::Start();
  m_List.clear();
}

void Script_PlayEffectData::Execute(float) {
  // Tests and sets the flag in one go, so only the first turn after Start gets past this line.
  if (std::exchange(mIsHaveExecute, true)) return End();
  // A start effect is only announced, with its duration. It plays no effect or sound here and
  // leaves nothing for ClearAll.
  if (mIsStartEffect) {
    Services::Bus().Notify(ELogicalMessageType::StoryEffect, mDuration);
    return;
  }
  if (const Ref<EffectObject> effect =
          EffectController::Instance().PlayEffect2(m_EffectName, mPos, mForward, mDuration, nullptr, {}, true)) {
    // mForward is used as Euler angles in degrees of the effect's node, not only as the argument
    // of the call above.
    if (const Ref<Engine::Node> node = effect->RenderGameObject()) node->set_eulerAngles(mForward);
    StoryObjectController::Instance().AddObject(mStoryName, mModelGameID, effect);
    m_List.push_back(effect);
  }
  // Posted even when no effect came back.
  PostSound(mSoundID, mDelay);
}

void Script_PlayEffectData::ClearAll() {
  // The list is emptied first, so a second call releases nothing. An effect that has already gone
  // locks to null and is skipped.
  for (const Lease<EffectObject>& lease : std::exchange(m_List, {})) {
    if (const Ref<EffectObject> effect = lease.Lock()) effect->Release();
  }
}

void Script_PlayEffectData::Clear() {
  // What this run played stays in the scene; a jump in a later run must not release it.
  m_List.clear();
  Script_BaseData::Clear();
}

void Script_PlayLineEffectData::Start() {
  Script_BaseData::Start();
  m_List.clear();
}

namespace {

/// The model of that client id, shown; nothing for the id 0, which means a point.
Ref<SceneObject> LineEnd(uint64_t clientId) {
  const Ref<SceneObject> model = clientId != 0 ? Services::FindModel(clientId) : nullptr;
  if (model) model->set_Visible(true);
  return model;
}

}  // namespace

void Script_PlayLineEffectData::Execute(float) {
  if (std::exchange(mIsHaveExecute, true)) return End();
  // Each end is passed as a model and a point. With mReleaserGUID 0 and mTargetGUID 12, the
  // releaser is null beside mStartPoint, and the target is model 12 if it is found.
  const Ref<SceneObject> releaser = LineEnd(mReleaserGUID);
  const Ref<SceneObject> target = LineEnd(mTargetGUID);
  if (const Ref<LineObject> line = LineSystem::Instance().LaunchLine(
          releaser, mStartPoint, target, mTargetPoint, mSpeed, mLaunchEffectName, mEffectName, mHitEffectName,
          std::to_string(mStartMountID), std::to_string(mHitID), mDuringTime, mDisTime, mEndOffset)) {
    m_List.push_back(line);
  }
  PostSound(mSoundID, mDelay);
  // The work is done, so the timer goes back in this same turn.
  End();
}

void Script_PlayLineEffectData::ClearAll() {
  for (const Lease<LineObject>& lease : std::exchange(m_List, {})) {
    if (const Ref<LineObject> line = lease.Lock()) line->Releaser();
  }
}

void Script_PlayLineEffectData::Clear() {
  // Forgets the lines without releasing them, so that a jump in a later run cannot take away what
  // this run launched.
  m_List.clear();
  Script_BaseData::Clear();
}

}  // namespace StoryEditor

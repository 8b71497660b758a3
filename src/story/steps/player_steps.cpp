/*
 * Carries out story steps on the local player and keeps their fields as text lines. Steps that
 * need the player go through FirstTurn, which marks them finished before looking the player up;
 * the automatic questing and transfer steps only post a message, so they work without one. The
 * move step alone has a second half: its walk reports back to OnMoveEnd, which turns the player
 * and may unlock it. Write and Read call the base first and then handle the same lines in the same
 * order, which must be kept in step.
 */
#include "story/steps/player_steps.h"

#include "action/core/action_interface.h"
#include "logic/utility/physics_util.h"
#include "story/internal/step_services.h"
#include "story/internal/story_line.h"
#include "world/input/input_manager.h"
#include "world/objects/player_object.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;
using Message = ELogicalMessageType;

namespace {

/// Marks the step finished on its first turn; then the local player, when there is one.
Ref<PlayerObject> FirstTurn(Script_BaseData& step) {
  // The flag is set before the player is looked up, so a step run without a local player is spent
  // and does not act later in the same run.
  if (std::exchange(step.mIsHaveExecute, true)) return nullptr;
  return PlayerObject::LocalPlayer();
}

/// Orders a walk as the story does: on a searched path, not told to the server, taken over by a walking skill.
bool Walk(const Ref<PlayerObject>& player, const Vector3& target,
          const RoleAction::SubAction::MovementActionEndCallBack& onEnd) {
  // Both callers drop the returned result; the move step learns how the walk went through onEnd.
  return RoleAction::ActionInterface::Instance().MoveTo(player, target, 0, true, false, onEnd, {}, {}, true, 0.f);
}

/// A line of one flag, "key_{0}".
void WriteFlag(const Ref<StreamWriter>& writer, std::string_view key, bool value) {
  if (writer) Builder(Line::kFields).Add(key, value).WriteTo(*writer);
}

// Counterpart of WriteFlag, with the same null check, so callers can pass the reader straight on.
// A line without the key leaves the value as it was.
void ReadFlag(const Ref<StreamReader>& reader, std::string_view key, bool& value) {
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == key) value = Line::Flag(field);
  });
}

/// A vector line of one vector, taken only when its first key is `key`.
void ReadLeadingPoint(const Ref<StreamReader>& reader, std::string_view key, Vector3& value) {
  // Dereferences the reader unchecked, so callers test it for null first.
  Line::ReadLeading(*reader, Line::kBarFields, key, [&](const Field& field) { value = Line::Point(field); });
}

}  // namespace

Script_PlayerMoveData::Script_PlayerMoveData()
    : Script_BaseData(EScriptType::PlayerMove), m_OnMoveEnd(this, &Script_PlayerMoveData::OnMoveEnd) {}

// The walk may end inside Walk itself, so OnMoveEnd can run before this method goes on. Hence
// m_moveEnded is cleared before the order is given; clearing it afterwards would wipe out that
// report and lock a player whose walk is already over.
void Script_PlayerMoveData::Execute(float) {
  const Ref<PlayerObject> player = FirstTurn(*this);
  if (!player) return;
  // The height is stored in the field itself, so a later Write saves the ground's height too.
  mTargetPos.y = PhysicsUtil::GetGroundHeight(mTargetPos);
  m_moveEnded = false;
  Walk(player, mTargetPos, m_OnMoveEnd);
  // A refused walk, or one that a skill took over, has ended already: locking now would outlast it.
  if (m_moveEnded && mIsUnLockAction) return;
  // With mIsUnLockAction false the lock is set even if the walk has already ended, and OnMoveEnd
  // leaves it on. Another step, such as a lock step with mIsLock false, then has to release it.
  player->LockAction(nullptr);
}

// The success flag is not looked at, so a walk that was refused or cut short turns the creature as
// well. The unlock looks the local player up anew, since it may have gone since the walk began.
void Script_PlayerMoveData::OnMoveEnd(bool, const Ref<CreatureObject>& creature, const Any&) {
  m_moveEnded = true;
  if (creature) creature->SetRotation(mTargetAspect);
  if (!mIsUnLockAction) return;
  if (const Ref<PlayerObject> player = PlayerObject::LocalPlayer()) player->UnlockAction();
}

void Script_PlayerMoveData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kBarFields).Add("mTargetPos", mTargetPos).Add("mTargetAspect", mTargetAspect).WriteTo(*writer);
  // The flags use the bar format like the vectors above, unlike the flag lines of the other steps
  // here; Read must split them the same way.
  Builder(Line::kBarFields).Add("mIsRun", mIsRun).Add("mIsUnLockAction", mIsUnLockAction).WriteTo(*writer);
}

void Script_PlayerMoveData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  // Fields are matched by key, so their order within a line is free, but the two lines must come
  // in the order written. A missing key keeps the current value.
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

void Script_PlayerActionData::Execute(float) {
  if (const Ref<PlayerObject> player = FirstTurn(*this))
    player->PlayAnimation(mActionName, mFadeTime, mWrapMode, false);
}

void Script_PlayerActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // The position has a line of its own in the bar format, ahead of the line with the other fields.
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

void Script_PlayerAspectData::Execute(float) {
  if (const Ref<PlayerObject> player = FirstTurn(*this)) player->SetRotation(mAspect);
}

void Script_PlayerAspectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (writer) Builder(Line::kBarFields).Add("mAspect", mAspect).WriteTo(*writer);
}

void Script_PlayerAspectData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (reader) ReadLeadingPoint(reader, "mAspect", mAspect);
}

// Locking first orders a walk to the player's own position, then sets the lock. That walk has no
// callback, so its end neither turns nor unlocks the player. Unlocking orders no walk.
void Script_PlayerLockActionData::Execute(float) {
  const Ref<PlayerObject> player = FirstTurn(*this);
  if (!player) return;
  if (!mIsLock) return player->UnlockAction();
  Walk(player, player->GetPosition(), nullptr);  // a walk to where it stands ends any other
  player->LockAction(nullptr);
}

void Script_PlayerLockActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  WriteFlag(writer, "mIsLock", mIsLock);
}

void Script_PlayerLockActionData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsLock", mIsLock);
}

void Script_PlayerClickData::Execute(float) {
  // The player is only tested for here: without one the input switch stays as it is. Nothing in
  // this step puts the switch back later.
  if (FirstTurn(*this)) InputSystem::InputManager::Instance().isEnable = mIsClick;
}

void Script_PlayerClickData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  // The value is not inverted for the key: mIsClick true is written as "mIsLock" true and turns
  // input on when run.
  WriteFlag(writer, "mIsLock", mIsClick);
}

void Script_PlayerClickData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsLock", mIsClick);
}

void Script_PlayerAutoTaskData::Execute(float) {
  if (std::exchange(mIsHaveExecute, true)) return;
  // The flag travels as a number, 1 for on and 0 for off.
  Services::Bus().Notify(Message::StoryAutoTask, mIsAuto ? 1 : 0);
}

void Script_PlayerAutoTaskData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  WriteFlag(writer, "mIsAuto", mIsAuto);
}

void Script_PlayerAutoTaskData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  ReadFlag(reader, "mIsAuto", mIsAuto);
}

void Script_PlayerTransferData::Execute(float) {
  if (!std::exchange(mIsHaveExecute, true)) Services::Bus().Notify(Message::StoryPlayerTransfer);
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

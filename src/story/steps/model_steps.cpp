/*
 * Saves, loads and runs the story steps that create, animate, move and remove models. For each
 * step, `Write` and `Read` mirror each other line by line after the base record, so a change to
 * one needs the same change in the other. At run time `Start` prepares a run and `Execute` gets
 * the story time; steps with timed lists hand their entries to `ExecuteDue`, while the effect,
 * jump and tween steps track their own progress in `mIsHaveExecute`. Steps share no model
 * pointers: the create step stamps a client id on each model, and later steps look the model up by
 * that id. Moves and jumps report their end through callbacks into the step that began them.
 */
#include "story/steps/model_steps.h"

#include "action/core/action_interface.h"
#include "core/message/logic_source_notify_data.h"
#include "effect/object/effect_controller.h"
#include "logic/mount/mono_interface.h"
#include "logic/utility/physics_util.h"
#include "scene/path/path_utils.h"
#include "script/core_script.h"
#include "story/internal/step_services.h"
#include "story/internal/story_line.h"
#include "story/story_object_controller.h"
#include "world/objects/npc_object.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;
using Message = ELogicalMessageType;
using RoleAction::ActionInterface;
using Services::FindModel;
using Services::PostSound;

namespace {

// Both id setters depend on this scale, one multiplying and the other dividing. Table id 12 with
// entry id 3 gives 1200003, and 1200003 / 100000 gives 12 again. The way back works only while the
// entry id stays within 0 to 99999; a larger one would spill into the table part.
constexpr uint64_t kTableIdScale = 100000;

/// Reads a count line and, for a positive count, that many entries into a new list that replaces `list`.
template <class T, class F>
void ReadReplacing(StreamReader& reader, Ref<List<Ref<T>>>& list, F&& readEntry) {
  // No count, or a count of zero or less, returns before a list is made, so the caller's list
  // stays as it was. For a positive count, `readEntry` must take exactly the lines that `Write`
  // put out for one entry, or the next entry would begin on the wrong line.
  const std::optional<int64_t> count = Line::ReadCount(reader);
  if (!count || *count <= 0) return;
  const auto entries = New<List<Ref<T>>>();
  for (int64_t i = 0; i < *count; ++i) {
    const auto entry = New<T>();
    readEntry(*entry);
    entries->Add(entry);
  }
  // The list is swapped in only once all entries are read, so code that still holds the old list
  // never sees it half filled.
  list = entries;
}

// Writes a count line, then one line per point. The key must match what the reader asks for: moves
// use "subCount", while the tween path uses "Count" and is read with the default key of
// `ReadCount`.
void WritePoints(StreamWriter& writer, const List<Vector3>& points, std::string_view countKey) {
  Line::WriteCount(writer, points.Count(), countKey);
  for (const Vector3& point : points) writer.WriteLine(Line::FromPoint(point));
}

}  // namespace

// The client id is worked out from `mGUID` as it is at this moment, so `mGUID` has to be set
// first; changing it later does not update the id. Setting the same table id again returns early
// and leaves a client id that was assigned by hand untouched.
void StoryModelCreateData::set_mModelTableID(int value) {
  if (value == m_ModelTableID) return;
  m_ModelTableID = value;
  // Both parts are widened before the arithmetic. A table id of 30000 already gives 3000000000,
  // which does not fit in a 32-bit int.
  mModelGameID = value >= 1 ? static_cast<uint64_t>(value) * kTableIdScale + static_cast<uint64_t>(mGUID) : 0;
}

// The base record comes first, and `Read` starts with the base in the same way. Then follow a
// count line and two lines for each model.
void Script_ModelCreateData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Line::WriteCount(*writer, mModelDataList->Count());
  for (const Ref<StoryModelCreateData>& model : *mModelDataList) {
    // Field order matters here: `mGUID` must come before `mModelTableID`, whose setter uses it,
    // and `mModelGameID` must come after both so that a stored id replaces the computed one.
    Builder(Line::kFields)
        .Add("mGUID", model->mGUID)
        .Add("mStartTime", model->mStartTime)
        .Add("mModelTableID", model->mModelTableID())
        .Add("mModelGameID", model->mModelGameID)
        .Add("mSpeed", model->mSpeed)
        .Add("mHeightFixed", model->mHeightFixed)
        .Add("mVisible", model->mVisible)
        .Add("mIsJump", model->mIsJump)
        .Add("mJob", model->mJob)
        .WriteTo(*writer);
    // The vectors go on a line of their own with a different field format, so `Read` needs a
    // second `ReadFields` call with `kBarFields` for each entry.
    Builder(Line::kBarFields).Add("mPos", model->mPos).Add("mAspect", model->mAspect).WriteTo(*writer);
  }
}

void Script_ModelCreateData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  ReadReplacing(*reader, mModelDataList, [&](StoryModelCreateData& model) {
    // For a line with `mGUID` 3 and `mModelTableID` 12, the setter first makes the client id
    // 1200003. If the line then holds `mModelGameID` 77, the entry ends up with 77; without that
    // field it keeps 1200003.
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mGUID")
        model.mGUID = Line::Int(field);
      else if (field.key == "mStartTime")
        model.mStartTime = Line::Real(field);
      else if (field.key == "mModelTableID")
        model.set_mModelTableID(Line::Int(field));
      else if (field.key == "mModelGameID")
        model.mModelGameID = Line::Unsigned(field);
      else if (field.key == "mSpeed")
        model.mSpeed = Line::Real(field);
      else if (field.key == "mHeightFixed")
        model.mHeightFixed = Line::Flag(field);
      else if (field.key == "mVisible")
        model.mVisible = Line::Flag(field);
      else if (field.key == "mIsJump")
        model.mIsJump = Line::Flag(field);
      else if (field.key == "mJob")
        model.mJob = Line::Int(field);
    });
    Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
      if (field.key == "mPos")
        model.mPos = Line::Point(field);
      else if (field.key == "mAspect")
        model.mAspect = Line::Point(field);
    });
  });
}

void Script_ModelDestoryData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Line::WriteCount(*writer, mStoryModelDestoryDataList->Count());
  for (const Ref<StoryModelDestoryData>& entry : *mStoryModelDestoryDataList) {
    // `mIsHaveExecute` is not saved, since it describes a run and not the step. The same holds for
    // the other entry types.
    Builder(Line::kFields)
        .Add("mStartTime", entry->mStartTime)
        .Add("mModelGameID", entry->mModelGameID)
        .WriteTo(*writer);
  }
}

void Script_ModelDestoryData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  ReadReplacing(*reader, mStoryModelDestoryDataList, [&](StoryModelDestoryData& entry) {
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mStartTime")
        entry.mStartTime = Line::Real(field);
      else if (field.key == "mModelGameID")
        entry.mModelGameID = Line::Unsigned(field);
    });
  });
}

// The reverse of the create entry's setter: 1200003 gives table id 12, as the integer division
// drops the entry id. An unchanged client id returns early, so a table id set separately survives.
void Script_ModelActionData::set_mModelGameID(uint64_t value) {
  if (value == m_ModelGameID) return;
  m_ModelGameID = value;
  mModelTableID = static_cast<int>(value / kTableIdScale);
}

void Script_ModelActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // The client id is written last because its setter overwrites the table id on reading. Table id
  // 12 followed by client id 1500003 ends as 15. With client id 0 on a fresh step the setter
  // returns early, and 12 stands.
  Builder(Line::kFields).Add("mModelTableID", mModelTableID).Add("mModelGameID", m_ModelGameID).WriteTo(*writer);
  Line::WriteCount(*writer, mActionList->Count());
  for (const Ref<StoryModelActionData>& action : *mActionList) {
    Builder(Line::kFields)
        .Add("mStartTime", action->mStartTime)
        .Add("mActionName", action->mActionName)
        .Add("mFadeTime", action->mFadeTime)
        .Add("mWrapMode", action->mWrapMode)
        .Add("mSoundID", action->mSoundID)
        .Add("mDelay", action->mDelay)
        .WriteTo(*writer);
  }
}

void Script_ModelActionData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mModelTableID")
      mModelTableID = Line::Int(field);
    else if (field.key == "mModelGameID")
      set_mModelGameID(Line::Unsigned(field));
  });
  // The step's own ids are on the line before the count, so they must be read before the action
  // list.
  ReadReplacing(*reader, mActionList, [&](StoryModelActionData& action) {
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mStartTime")
        action.mStartTime = Line::Real(field);
      else if (field.key == "mActionName")
        action.mActionName = Line::String(field);
      else if (field.key == "mFadeTime")
        action.mFadeTime = Line::Real(field);
      else if (field.key == "mWrapMode")
        action.mWrapMode = Line::Wrap(field);
      else if (field.key == "mSoundID")
        action.mSoundID = Line::Int(field);
      else if (field.key == "mDelay")
        action.mDelay = Line::Real(field);
    });
  });
}

void Script_ModelBubbleData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Line::WriteCount(*writer, mStoryModelBubbleDataList->Count());
  for (const Ref<StoryModelBubbleData>& bubble : *mStoryModelBubbleDataList) {
    Builder(Line::kFields)
        .Add("mModelGameID", bubble->mModelGameID)
        .Add("mStartTime", bubble->mStartTime)
        .Add("mDuraTime", bubble->mDuraTime)
        .Add("mBubbleText", bubble->mBubbleText)
        .WriteTo(*writer);
  }
}

void Script_ModelBubbleData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  ReadReplacing(*reader, mStoryModelBubbleDataList, [&](StoryModelBubbleData& bubble) {
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mModelGameID")
        bubble.mModelGameID = Line::Unsigned(field);
      else if (field.key == "mStartTime")
        bubble.mStartTime = Line::Real(field);
      else if (field.key == "mDuraTime")
        bubble.mDuraTime = Line::Real(field);
      else if (field.key == "mBubbleText")
        bubble.mBubbleText = Line::String(field);
    });
  });
}

void Script_ModelEffectData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // This record uses the `kHashFields` format where most others use `kFields`. `Read` must name
  // the same format, or the fields would not be split as they were joined.
  Builder(Line::kHashFields)
      .Add("mEffectName", mEffectName)
      .Add("mDuration", mDuration)
      .Add("mModelGameID", mModelGameID)
      .Add("mFatherName", mFatherName)
      .Add("mSubName", mSubName)
      .Add("mSoundID", mSoundID)
      .Add("mDelay", mDelay)
      .WriteTo(*writer);
  Builder(Line::kBarFields).Add("mPointPos", mPointPos).Add("mPointRota", mPointRota).WriteTo(*writer);
}

void Script_ModelEffectData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  // The effect name goes through `Line::String`, while the father and sub names are copied
  // straight from the value. They therefore test `field.value` before dereferencing it, and a
  // field without a value leaves the current name in place.
  Line::ReadFields(*reader, Line::kHashFields, [&](const Field& field) {
    if (field.key == "mEffectName")
      mEffectName = Line::String(field);
    else if (field.key == "mDuration")
      mDuration = Line::Real(field);
    else if (field.key == "mModelGameID")
      mModelGameID = Line::Unsigned(field);
    else if (field.key == "mFatherName" && field.value)
      mFatherName = *field.value;
    else if (field.key == "mSubName" && field.value)
      mSubName = *field.value;
    else if (field.key == "mSoundID")
      mSoundID = Line::Int(field);
    else if (field.key == "mDelay")
      mDelay = Line::Real(field);
  });
  Line::ReadFields(*reader, Line::kBarFields, [&](const Field& field) {
    if (field.key == "mPointPos")
      mPointPos = Line::Point(field);
    else if (field.key == "mPointRota")
      mPointRota = Line::Point(field);
  });
}

void Script_ModelMoveData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Line::WriteCount(*writer, mStoryModelMoveDataList->Count());
  for (const Ref<StoryModelMoveData>& move : *mStoryModelMoveDataList) {
    Builder(Line::kFields)
        .Add("mStartTime", move->mStartTime)
        .Add("mModelGameID", move->mModelGameID)
        .Add("mModelTableID", move->mModelTableID)
        .Add("mIsRun", move->mIsRun)
        .Add("mAspectY", move->mAspectY)
        .Add("mSoundID", move->mSoundID)
        .Add("mDelay", move->mDelay)
        .WriteTo(*writer);
    // The points follow directly after their move's field line, so each move takes up a field
    // line, a "subCount" line and as many point lines as that count says. `mPath` must be a list
    // here, though it may be empty.
    WritePoints(*writer, *move->mPath, "subCount");
  }
}

void Script_ModelMoveData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  // Moves are appended and do not go through `ReadReplacing`, so reading into a step that already
  // has moves keeps those in front of the new ones. A zero or negative count adds nothing.
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count) return;
  for (int64_t i = 0; i < *count; ++i) {
    const auto move = New<StoryModelMoveData>();
    Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
      if (field.key == "mStartTime")
        move->mStartTime = Line::Real(field);
      else if (field.key == "mModelGameID")
        move->mModelGameID = Line::Unsigned(field);
      else if (field.key == "mModelTableID")
        move->mModelTableID = Line::Int(field);
      else if (field.key == "mIsRun")
        move->mIsRun = Line::Flag(field);
      else if (field.key == "mAspectY")
        move->mAspectY = Line::Real(field);
      else if (field.key == "mSoundID")
        move->mSoundID = Line::Int(field);
      else if (field.key == "mDelay")
        move->mDelay = Line::Real(field);
    });
    // A missing "subCount" counts as 0. The move is still added then, with an empty path.
    const int64_t points = Line::ReadCount(*reader, "subCount").value_or(0);
    for (int64_t p = 0; p < points; ++p) move->mPath->Add(Line::Point(Line::Next(*reader)));
    mStoryModelMoveDataList->Add(move);
  }
}

void Script_ModelJumpData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  // One model makes all the jumps, so its id is written once, ahead of the count, and not with
  // each entry.
  Builder(Line::kFields).Add("mModelGameID", mModelGameID).WriteTo(*writer);
  Line::WriteCount(*writer, mStoryModelJumpDataList->Count());
  for (const Ref<StoryModelJumpData>& jump : *mStoryModelJumpDataList) {
    Builder(Line::kHashFields)
        .Add("mPos", jump->mPos)
        .Add("mJumpTime", jump->mJumpTime)
        .Add("mG", jump->mG)
        .WriteTo(*writer);
  }
}

void Script_ModelJumpData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mModelGameID") mModelGameID = Line::Unsigned(field);
  });
  ReadReplacing(*reader, mStoryModelJumpDataList, [&](StoryModelJumpData& jump) {
    Line::ReadFields(*reader, Line::kHashFields, [&](const Field& field) {
      if (field.key == "mPos")
        jump.mPos = Line::Point(field);
      else if (field.key == "mJumpTime")
        jump.mJumpTime = Line::Real(field);
      else if (field.key == "mG")
        jump.mG = Line::Real(field);
    });
  });
}

void Script_ModelTweenData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Builder(Line::kFields)
      .Add("mModelGameID", mModelGameID)
      .Add("mEStoryModelType", mEStoryModelType)
      .Add("mStoryName", mStoryName)
      .Add("mAllTime", mAllTime)
      .WriteTo(*writer);
  WritePoints(*writer, *mPath, "Count");
}

void Script_ModelTweenData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Field& field) {
    if (field.key == "mModelGameID")
      mModelGameID = Line::Unsigned(field);
    else if (field.key == "mEStoryModelType")
      mEStoryModelType = Line::Enum<EStoryModelType>(field);
    else if (field.key == "mStoryName")
      mStoryName = Line::String(field);
    else if (field.key == "mAllTime")
      mAllTime = Line::Real(field);
  });
  // The fields above are taken over in any case, but the path is replaced only for a positive
  // count. Otherwise the step keeps the path it had.
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count || *count <= 0) return;
  const auto path = New<List<Vector3>>();
  for (int64_t i = 0; i < *count; ++i) path->Add(Line::Point(Line::Next(*reader)));
  mPath = path;
}

// ----- Creation and removal

void Script_ModelCreateData::Start() {
  Script_BaseData::Start();
  ResetEntries(mModelDataList);
}

void Script_ModelCreateData::Execute(float time) {
  ExecuteDue(mModelDataList, time, [](StoryModelCreateData& entry) {
    // The scripts are asked by table id, and the client id is stamped on the result below. If
    // nothing comes back, or something that is not a `SceneObject`, the entry places nothing.
    const Ref<SceneObject> model = Cast<SceneObject>(CoreScript::RequestNpcObject(entry.mModelTableID(), 0));
    if (!model) return;
    model->set_Visible(entry.mVisible);
    // From here on other steps can find the model through `FindModel` with this id, for example an
    // action step whose `mModelGameID` is the same number.
    model->set_ClientGUID(entry.mModelGameID);
    // The ground height has to be known before `SetPosition`. It is stored in the entry itself, so
    // a `Write` after the run saves this height too.
    if (!entry.mHeightFixed) entry.mPos.y = PhysicsUtil::GetGroundHeight(entry.mPos);
    model->SetPosition(entry.mPos);
    model->SetRotation(entry.mAspect);
    model->SetMoveSpeed(entry.mSpeed);
  });
}

void Script_ModelCreateData::ClearAll() {
  // The local reference keeps the list alive and the count is read again on each pass, so the walk
  // stays valid if releasing a model replaces or shortens the list. Entries are released by id
  // whether or not they have run.
  const Ref<List<Ref<StoryModelCreateData>>> entries = mModelDataList;
  for (int i = 0; entries && i < entries->Count(); ++i) {
    if (const Ref<StoryModelCreateData> entry = entries->At(i); entry->mIsJump)
      Services::ReleaseModel(entry->mModelGameID);
  }
}

void Script_ModelDestoryData::Start() {
  Script_BaseData::Start();
  ResetEntries(mStoryModelDestoryDataList);
}

void Script_ModelDestoryData::Execute(float time) {
  // The model is named by client id alone, so the entry can remove one that another step created.
  ExecuteDue(mStoryModelDestoryDataList, time,
             [](const StoryModelDestoryData& entry) { Services::ReleaseModel(entry.mModelGameID); });
}

// ----- Actions, bubbles and effects

void Script_ModelActionData::Start() {
  Script_BaseData::Start();
  ResetEntries(mActionList);
}

void Script_ModelActionData::Execute(float time) {
  // The lambda needs `this` because the model id belongs to the step, while clip and sound belong
  // to the entry. A model that is not an `NpcObject` is only made visible. The sound is posted
  // even when no model is found.
  ExecuteDue(mActionList, time, [this](const StoryModelActionData& action) {
    if (const Ref<SceneObject> model = FindModel(m_ModelGameID)) {
      model->set_Visible(true);
      if (const Ref<NpcObject> npc = Cast<NpcObject>(model)) {
        npc->PlayAnimation(action.mActionName, action.mFadeTime, action.mWrapMode, false);
      }
    }
    PostSound(action.mSoundID, action.mDelay);
  });
}

void Script_ModelBubbleData::Start() {
  Script_BaseData::Start();
  ResetEntries(mStoryModelBubbleDataList);
}

void Script_ModelBubbleData::Execute(float time) {
  // The model is not looked up here. The id, the duration and the text travel in the message, and
  // showing the bubble is left to whoever listens for `StoryBubble`.
  ExecuteDue(mStoryModelBubbleDataList, time, [](const StoryModelBubbleData& bubble) {
    Services::Bus().Notify(Message::StoryBubble,
                           LogicSourceNotifyData::G(bubble.mModelGameID, bubble.mDuraTime, bubble.mBubbleText));
  });
}

void Script_ModelEffectData::Execute(float) {
  // Tests and sets the flag in one go: the first call of a run sees false and carries on, and
  // later calls see true and just call `End`. As it is set before the lookup, a missing model is
  // not searched for again on the next turn.
  if (std::exchange(mIsHaveExecute, true)) return End();
  const Ref<SceneObject> model = FindModel(mModelGameID);
  if (!model) return;
  // The effect starts with default position and rotation because its real place is set by the
  // binding below, relative to the mount point `mSubName`. If no effect is returned, the sound is
  // still posted.
  const Ref<EffectObject> effect =
      EffectController::Instance().PlayEffect2(mEffectName, Vector3(), Vector3(), mDuration, nullptr, {}, false);
  if (effect) Logic::Mono::MonoInterface::BindEffectTo(effect, model, mSubName, mPointPos, mPointRota);
  PostSound(mSoundID, mDelay);
}

// ----- Motion

Script_ModelMoveData::Script_ModelMoveData()
    : Script_BaseData(EScriptType::ModelMove),
      m_MovementActionEndCallBack(this, &Script_ModelMoveData::OnMovementActionEnd) {}

void Script_ModelMoveData::Start() {
  Script_BaseData::Start();
  ResetEntries(mStoryModelMoveDataList);
}

void Script_ModelMoveData::Execute(float time) {
  ExecuteDue(mStoryModelMoveDataList, time, [this](const StoryModelMoveData& move) {
    const Ref<SceneObject> model = FindModel(move.mModelGameID);
    if (!model) return;
    model->set_Visible(true);
    // The points are copied, so the move does not depend on the step's list staying unchanged. A
    // null path becomes an empty one.
    const std::vector<Vector3> path = move.mPath ? move.mPath->items() : std::vector<Vector3>();
    // The client id is passed along as the callback's value. `OnMovementActionEnd` gets it back
    // and uses it to find the entry with the heading.
    ActionInterface::Instance().MoveFromPath(model, path, static_cast<int>(path.size()), move.mIsRun, 0, false,
                                             m_MovementActionEndCallBack, move.mModelGameID, {});
    // If the run is already over when `MoveFromPath` returns, the sound is not started.
    if (inRun()) PostSound(move.mSoundID, move.mDelay);
  });
}

// The success flag is ignored, so a move that breaks off also turns the model. Nor is `inRun()`
// tested: the step does not wait for its moves, and one that ends after the run still gets its
// heading.
void Script_ModelMoveData::OnMovementActionEnd(bool, const Ref<CreatureObject>& creature, const Any& modelGameId) {
  if (!creature || !modelGameId.IsNumber()) return;
  const auto id = static_cast<uint64_t>(modelGameId.integer());
  const Ref<List<Ref<StoryModelMoveData>>> moves = mStoryModelMoveDataList;
  for (int i = 0; moves && i < moves->Count(); ++i) {
    if (const Ref<StoryModelMoveData> move = moves->At(i); move->mModelGameID == id) {
      // Only the y angle is replaced; the tilt in x and z stays as the move left it.
      const Vector3 euler = creature->GetRotation();
      creature->SetRotation({euler.x, move->mAspectY, euler.z});
      return;
    }
  }
}

Script_ModelJumpData::Script_ModelJumpData()
    : Script_BaseData(EScriptType::ModelJump), m_JumpActionEndCallBack(this, &Script_ModelJumpData::OnJumpActionEnd) {}

void Script_ModelJumpData::Start() {
  Script_BaseData::Start();
  ResetEntries(mStoryModelJumpDataList);
}

// Starts at most one jump itself and leaves the next to the landing callback, which calls
// `Execute` again. With two entries, the first call starts jump one, its landing starts jump two,
// and that landing finds no entry left and sets `mIsHaveExecute`. The time is not used, since
// landings set the pace.
void Script_ModelJumpData::Execute(float) {
  // `JumpTo` can call back before it returns, and that may go as far as ending the step. This
  // reference keeps the step alive until the last line here has run.
  const Ref<Script_BaseData> self(this);
  const Ref<List<Ref<StoryModelJumpData>>> jumps = mStoryModelJumpDataList;
  Ref<StoryModelJumpData> next;
  // Picks the first entry that has not been started, in list order. Once the step is marked as
  // done, the loop does not run, so no further jump begins.
  for (int i = 0; !mIsHaveExecute && !next && jumps && i < jumps->Count(); ++i) {
    if (!jumps->At(i)->mIsHaveExecute) next = jumps->At(i);
  }
  if (next) {
    // Marked first: a jump that ends at once calls back into this turn.
    next->mIsHaveExecute = true;
    if (const Ref<SceneObject> model = FindModel(mModelGameID)) {
      model->set_Visible(true);
      ActionInterface::Instance().JumpTo(model, next->mPos, next->mJumpTime, next->mG, m_JumpActionEndCallBack, {},
                                         nullptr, 0.0, nullptr, nullptr);
    } else {
      // Nothing would report a landing, and the story would hang.
      mIsHaveExecute = true;
    }
  } else {
    // Reached when every jump has been started, when the list is empty or null, or when the step
    // was already done.
    mIsHaveExecute = true;
  }
  End();
}

void Script_ModelJumpData::OnJumpActionEnd(const Ref<CreatureObject>&, const Any&) {
  // A landing after the story's end starts no further jump.
  if (inRun()) Execute(0.f);
}

void Script_ModelTweenData::Start() {
  Script_BaseData::Start();
  // `m_found` is kept apart from the lease because an empty lease alone is ambiguous: before the
  // lookup it means "not searched yet", afterwards it means the object was recycled. Both are
  // reset so that a new run searches again.
  m_Obj = nullptr;
  m_found = false;
  // The curve is built once per run from a copy of the points, so editing `mPath` during a slide
  // does not bend it. The closing position is read from `mPath` itself, though.
  m_PathArr =
      Logic::Others::Path::PathUtils::PathControlPointGenerator(mPath ? mPath->items() : std::vector<Vector3>());
}

Ref<ModelObject> Script_ModelTweenData::FindObject() const {
  switch (mEStoryModelType) {
    case EStoryModelType::Effect:
      // An effect is found by story name and id together, so both must match what it was filed
      // under. The cast gives nothing if the filed object is not an effect.
      return Cast<EffectObject>(StoryObjectController::Instance().FindObjectByGUID(mStoryName, mModelGameID).object());
    case EStoryModelType::Model:
      return FindModel(mModelGameID);
  }
  // A type value that is neither of the two, for instance from a file, lands here, and `Execute`
  // then finishes the step as if the object were missing.
  return nullptr;
}

// Effects and logic objects set their position through different methods, so each kind is tried
// with its own cast. The lease is locked once, and the local reference holds the object during
// both.
void Script_ModelTweenData::Place(const Vector3& position) const {
  const Ref<ModelObject> object = m_Obj.Lock();
  if (const Ref<EffectObject> effect = Cast<EffectObject>(object)) effect->set_Position(position);
  if (const Ref<LogicObjectBase> model = Cast<LogicObjectBase>(object)) model->SetPosition(position);
}

void Script_ModelTweenData::Execute(float time) {
  if (mIsHaveExecute) return End();
  // The lookup is done once per run, on the first turn. A missing object finishes the step at once
  // instead of being searched for each frame.
  if (!m_found) {
    const Ref<ModelObject> object = FindObject();
    if (!object) {
      mIsHaveExecute = true;
      return;
    }
    m_Obj = object;
    m_found = true;
    if (const Ref<EffectObject> effect = Cast<EffectObject>(object)) effect->set_Visible(true);
    if (const Ref<LogicObjectBase> model = Cast<LogicObjectBase>(object)) model->set_Visible(true);
  }
  if (!m_Obj) {
    // Given back to its pool and perhaps handed to somebody else: it is no longer the story's to move.
    mIsHaveExecute = true;
    return;
  }
  // The division is reached only for a time below `mAllTime`, so with a time of 0 or more the
  // divisor is positive and the fraction stays under 1. One second into a slide of four gives
  // 0.25.
  if (time < mAllTime) return Place(Logic::Others::Path::PathUtils::Interp(m_PathArr, time / mAllTime));
  // Frames rarely fall on the end itself: the last point is where the slide ends.
  if (mAllTime > 0.f && mPath && mPath->Count() > 0) Place(mPath->At(mPath->Count() - 1));
  // With `mAllTime` 0 the first turn comes straight here: the object has been made visible but is
  // not moved. The next call then goes to `End` at the top.
  mIsHaveExecute = true;
}

}  // namespace StoryEditor

#include "story/steps/model_steps.h"

#include "story/internal/story_line.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;

namespace {

constexpr uint64_t kTableIdScale = 100000;

/// Reads a count line and, for a positive count, that many entries into a new list that replaces `list`.
template <class T, class F>
void ReadReplacing(StreamReader& reader, Ref<List<Ref<T>>>& list, F&& readEntry) {
  const std::optional<int64_t> count = Line::ReadCount(reader);
  if (!count || *count <= 0) return;
  const auto entries = New<List<Ref<T>>>();
  for (int64_t i = 0; i < *count; ++i) {
    const auto entry = New<T>();
    readEntry(*entry);
    entries->Add(entry);
  }
  list = entries;
}

void WritePoints(StreamWriter& writer, const List<Vector3>& points, std::string_view countKey) {
  Line::WriteCount(writer, points.Count(), countKey);
  for (const Vector3& point : points) writer.WriteLine(Line::FromPoint(point));
}

}  // namespace

void StoryModelCreateData::set_mModelTableID(int value) {
  if (value == m_ModelTableID) return;
  m_ModelTableID = value;
  mModelGameID = value >= 1 ? static_cast<uint64_t>(value) * kTableIdScale + static_cast<uint64_t>(mGUID) : 0;
}

void Script_ModelCreateData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
  Line::WriteCount(*writer, mModelDataList->Count());
  for (const Ref<StoryModelCreateData>& model : *mModelDataList) {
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
    Builder(Line::kBarFields).Add("mPos", model->mPos).Add("mAspect", model->mAspect).WriteTo(*writer);
  }
}

void Script_ModelCreateData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
  ReadReplacing(*reader, mModelDataList, [&](StoryModelCreateData& model) {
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

void Script_ModelActionData::set_mModelGameID(uint64_t value) {
  if (value == m_ModelGameID) return;
  m_ModelGameID = value;
  mModelTableID = static_cast<int>(value / kTableIdScale);
}

void Script_ModelActionData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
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
    WritePoints(*writer, *move->mPath, "subCount");
  }
}

void Script_ModelMoveData::Read(const Ref<StreamReader>& reader) {
  Script_BaseData::Read(reader);
  if (!reader) return;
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
    const int64_t points = Line::ReadCount(*reader, "subCount").value_or(0);
    for (int64_t p = 0; p < points; ++p) move->mPath->Add(Line::Point(Line::Next(*reader)));
    mStoryModelMoveDataList->Add(move);
  }
}

void Script_ModelJumpData::Write(const Ref<StreamWriter>& writer) {
  Script_BaseData::Write(writer);
  if (!writer) return;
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
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count || *count <= 0) return;
  const auto path = New<List<Vector3>>();
  for (int64_t i = 0; i < *count; ++i) path->Add(Line::Point(Line::Next(*reader)));
  mPath = path;
}

}  // namespace StoryEditor

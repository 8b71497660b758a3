/*
 * Writes and reads a story's index entry, head and trigger as lines of keyed fields. Each record
 * takes a fixed number of lines, and Read has to consume as many as Write produces, because the
 * next record begins right after. Within a line, fields are matched by key: an unknown key is
 * ignored, and a missing one leaves the member as it was. The line form passed to the builder and
 * to the reader must agree.
 */
#include "story/story_data.h"

#include "story/internal/story_line.h"

namespace StoryEditor {

void StoryFileHeadData::Write(const Ref<StreamWriter>& writer) {
  if (!writer) return;
  Line::Builder(Line::kFields).Add("mName", mName).Add("mLength", mLength).Add("mOffset", mOffset).WriteTo(*writer);
}

void StoryFileHeadData::Read(const Ref<StreamReader>& reader) {
  if (!reader) return;
  // Length and offset are 64-bit members, so they go through Integer, where the ids in the other
  // records use Int.
  Line::ReadFields(*reader, Line::kFields, [&](const Line::Field& field) {
    if (field.key == "mName")
      mName = Line::String(field);
    else if (field.key == "mLength")
      mLength = Line::Integer(field);
    else if (field.key == "mOffset")
      mOffset = Line::Integer(field);
  });
}

void StoryHeadData::Write(const Ref<StreamWriter>& writer) {
  if (!writer) return;
  Line::Builder(Line::kFields).Add("mStoryName", mStoryName).WriteTo(*writer);
  // The scene fields form the head's second line, in another form than the name's; Read takes the
  // two lines in this order.
  Line::Builder(Line::kHashFields).Add("mSceneName", mSceneName).Add("mSceneID", mSceneID).WriteTo(*writer);
}

void StoryHeadData::Read(const Ref<StreamReader>& reader) {
  if (!reader) return;
  Line::ReadLeading(*reader, Line::kFields, "mStoryName",
                    [&](const Line::Field& field) { mStoryName = Line::String(field); });
  Line::ReadFields(*reader, Line::kHashFields, [&](const Line::Field& field) {
    if (field.key == "mSceneName")
      mSceneName = Line::String(field);
    else if (field.key == "mSceneID")
      mSceneID = Line::Int(field);
  });
}

void StoryEventTrrigerData::Write(const Ref<StreamWriter>& writer) {
  if (!writer) return;
  Line::Builder(Line::kFields)
      .Add("mETrrigerType", mETrrigerType)
      .Add("mEventID", mEventID)
      .Add("mEventName", mEventName)
      .Add("mSphereRadius", mSphereRadius)
      .Add("mSceneID", mSceneID)
      .WriteTo(*writer);
  Line::Builder(Line::kBarFields)
      .Add("mPostion", mPostion)
      .Add("mRotation", mRotation)
      .Add("mColliderCenter", mColliderCenter)
      .Add("mBoxSize", mBoxSize)
      .WriteTo(*writer);
}

// Both lines are read whatever the trigger's type, so a box also carries a radius and a sphere a
// box size. The line count thus never depends on mETrrigerType.
void StoryEventTrrigerData::Read(const Ref<StreamReader>& reader) {
  if (!reader) return;
  Line::ReadFields(*reader, Line::kFields, [&](const Line::Field& field) {
    if (field.key == "mETrrigerType")
      mETrrigerType = Line::Enum<ETrrigerType>(field);
    else if (field.key == "mEventID")
      mEventID = Line::Int(field);
    else if (field.key == "mEventName")
      mEventName = Line::String(field);
    else if (field.key == "mSphereRadius")
      mSphereRadius = Line::Real(field);
    else if (field.key == "mSceneID")
      mSceneID = Line::Int(field);
  });
  // This must follow the read above: swapped, each call would parse the other's line in the wrong
  // form.
  Line::ReadFields(*reader, Line::kBarFields, [&](const Line::Field& field) {
    if (field.key == "mPostion")
      mPostion = Line::Point(field);
    else if (field.key == "mRotation")
      mRotation = Line::Point(field);
    else if (field.key == "mColliderCenter")
      mColliderCenter = Line::Point(field);
    else if (field.key == "mBoxSize")
      mBoxSize = Line::Point(field);
  });
}

}  // namespace StoryEditor

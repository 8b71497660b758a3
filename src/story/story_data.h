#pragma once

#include <string>

#include "base/list.h"
#include "base/math/vector.h"
#include "core/io/text_stream.h"
#include "story/script_base_data.h"

namespace StoryEditor {

/// One entry of the story file's index. The reader passes over it: stories are read in sequence.
class StoryFileHeadData final : public Object {
 public:
  void Write(const Ref<StreamWriter>& writer);
  void Read(const Ref<StreamReader>& reader);

  std::string mName;
  int64_t mLength = 0;  ///< the story's length in bytes, when written
  int64_t mOffset = 0;  ///< its byte offset in the file
};

/// A story's head: its name and its scene.
class StoryHeadData final : public Object {
 public:
  void Write(const Ref<StreamWriter>& writer);
  /// The name is taken only from a first line whose first part is "mStoryName".
  void Read(const Ref<StreamReader>& reader);

  std::string mStoryName;
  std::string mSceneName;
  int mSceneID = 0;
};

enum class ETrrigerType { Box = 0, Sphere = 1 };

/// Where and by what event a story is set off. An empty `mEventName` starts the story as soon as it is activated.
class StoryEventTrrigerData final : public Object {
 public:
  void Write(const Ref<StreamWriter>& writer);
  void Read(const Ref<StreamReader>& reader);

  ETrrigerType mETrrigerType = ETrrigerType::Box;
  int mEventID = 0;
  std::string mEventName;
  Vector3 mPostion;
  Vector3 mRotation;  ///< Euler angles
  Vector3 mColliderCenter;
  Vector3 mBoxSize;
  float mSphereRadius = 0.f;
  int mSceneID = 0;
};

/// One story as the game keeps it. Its steps keep the file's order, which is the order they play in.
class StoryData final : public Object {
 public:
  bool mIsActive = false;  ///< activated, so that it may start
  std::string mStoryName;
  std::string mSceneName;
  Ref<StoryEventTrrigerData> mStoryEventTrrigerData = New<StoryEventTrrigerData>();
  Ref<List<Ref<Script_BaseData>>> mStoryDataList = New<List<Ref<Script_BaseData>>>();
};

}  // namespace StoryEditor

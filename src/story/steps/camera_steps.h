#pragma once

#include "base/math/vector.h"
#include "logic/utility/ease_utils.h"
#include "scene/path/path_player.h"
#include "story/script_base_data.h"

// Steps that drive the main camera: their records and file lines.

namespace StoryEditor {

/// Flies the main camera along a path.
class Script_CameraControlData final : public Script_BaseData {
 public:
  Script_CameraControlData();
  void Write(const Ref<StreamWriter>& writer) override;
  /// A count line replaces the path, default points included; a line that is no count line keeps it.
  void Read(const Ref<StreamReader>& reader) override;

  Logic::Others::Path::PathLookType mLookType = Logic::Others::Path::PathLookType::FollowPath;
  EEaseType mEaseType = EEaseType::linear;
  Logic::Others::Path::PathLoopType mLoopType = Logic::Others::Path::PathLoopType::PingPong;  ///< only `Once` ends
  uint64_t mModelGameID = 0;  ///< what `LookAt` looks at
  float mDelay = 0.f;
  float mDuration = 0.f;  ///< seconds for one pass
  bool mFlash = false;    ///< kept in the file; the flight does not look at it
  Vector3 mRotation;      ///< the camera's Euler angles for `Fixed`
  Ref<List<Vector3>> mPathList = New<List<Vector3>>(std::vector<Vector3>(2));  ///< world points, in order
};

/// Brings the camera back to where the follow camera wants it.
class Script_CameraResetData final : public Script_BaseData {
 public:
  Script_CameraResetData() : Script_BaseData(EScriptType::CameraReset) {}
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  float mDelay = 0.f;
  float mDuration = 0.f;
};

class Script_CameraLockAngleData final : public Script_BaseData {
 public:
  Script_CameraLockAngleData() : Script_BaseData(EScriptType::CameraLockAngle) {}
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  bool mIsLockAngle = false;  ///< pause the follow camera
};

/// One moment of a shake: the camera's offset from then on.
class StoryCameraShakerData final : public Object {
 public:
  float mStartTime = 0.f;  ///< seconds after the shake's start
  float mOffsetX = 0.f;
  float mOffsetY = 0.f;
  float mOffsetZ = 0.f;
};

class Script_CameraShakerData final : public Script_BaseData {
 public:
  Script_CameraShakerData() : Script_BaseData(EScriptType::CameraShaker) {}
  void Write(const Ref<StreamWriter>& writer) override;
  /// A positive count replaces the list; none keeps it.
  void Read(const Ref<StreamReader>& reader) override;

  float mTotalTime = 0.f;  ///< the shake's length in seconds
  Ref<List<Ref<StoryCameraShakerData>>> mCameraShakerDataList = New<List<Ref<StoryCameraShakerData>>>();
};

}  // namespace StoryEditor

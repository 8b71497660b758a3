#pragma once

#include <vector>

#include "base/math/vector.h"
#include "logic/utility/ease_utils.h"
#include "scene/path/path_player.h"
#include "story/script_base_data.h"

// Steps that drive the main camera: their records and file lines.

namespace StoryEditor {

/// Flies the main camera along a path, with the follow camera paused. Only a `Once` flight finishes the step; the
/// flight is taken away when a jump passes the step or the story ends, and the camera stays where it was.
class Script_CameraControlData final : public Script_BaseData {
 public:
  Script_CameraControlData();
  /// The base start, and no flight yet.
  void Start() override;
  /// On its first turn it starts the flight, which finishes the step when it ends. Without a main camera it only
  /// finishes.
  void Execute(float time) override;
  /// Takes the flight away.
  void ClearAll() override;
  void Clear() override;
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

 private:
  /// A flight of no duration cuts the camera to the path's start, facing along it.
  void OnPathRunCompleted(const Any& attachParam);
  void RemovePaths();

  Logic::Others::Path::PathPlayer::PathRunCompleted m_PathRunCompleted;
  std::vector<Lease<Logic::Others::Path::PathPlayer>> m_List;  ///< the flights of this run
};

/// Brings the camera back to where the follow camera wants it, then resumes the follow camera. The step finishes at
/// once; its flight runs to its end, also past the story's.
class Script_CameraResetData final : public Script_BaseData {
 public:
  Script_CameraResetData();
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  float mDelay = 0.f;
  float mDuration = 0.f;

 private:
  void OnPathRunCompleted(const Any& attachParam);

  Logic::Others::Path::PathPlayer::PathRunCompleted m_PathRunCompleted;
  Lease<Logic::Others::Path::PathPlayer> m_player;
};

/// Pauses or resumes the follow camera.
class Script_CameraLockAngleData final : public Script_BaseData {
 public:
  Script_CameraLockAngleData() : Script_BaseData(EScriptType::CameraLockAngle) {}
  void Execute(float time) override;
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

/// Starts a shake, unless one runs already.
class Script_CameraShakerData final : public Script_BaseData {
 public:
  Script_CameraShakerData() : Script_BaseData(EScriptType::CameraShaker) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  /// A positive count replaces the list; none keeps it.
  void Read(const Ref<StreamReader>& reader) override;

  float mTotalTime = 0.f;  ///< the shake's length in seconds
  Ref<List<Ref<StoryCameraShakerData>>> mCameraShakerDataList = New<List<Ref<StoryCameraShakerData>>>();
};

}  // namespace StoryEditor

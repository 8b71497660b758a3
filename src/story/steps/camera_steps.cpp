/*
 * Moves, frees, holds and shakes the main camera as steps of a story, and stores those steps as
 * text lines. A flight is a path player registered for the camera's node; its completion callback
 * takes the player away and does what must follow the flight. The steps share the follow camera's
 * paused state: a flight or a lock pauses it, and a reset or an unlock resumes it, so the order of
 * steps in a story matters. Each Read takes its lines in exactly the order in which Write puts
 * them out.
 */
#include "story/steps/camera_steps.h"

#include "base/math/quaternion.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "logic/camera/camera_shake_controller.h"
#include "scene/path/path_manager.h"
#include "story/internal/step_services.h"
#include "story/internal/story_line.h"
#include "world/camera/third_person_camera.h"
#include "world/camera/third_person_camera_lerp.h"

namespace StoryEditor {

using Line::Builder;
using Line::Field;
using Logic::Others::Path::PathLookType;
using Logic::Others::Path::PathLoopType;
using Logic::Others::Path::PathManager;
using Logic::Others::Path::PathPlayer;

namespace {

// Null without a main camera, so callers test the result before they use the node.
Ref<Engine::Node> MainCamera() {
  const Ref<Engine::Camera> camera = Engine::Camera::main();
  return camera ? Ref<Engine::Node>(&camera->node()) : nullptr;
}

}  // namespace

Script_CameraControlData::Script_CameraControlData()
    : Script_BaseData(EScriptType::CameraControl),
      m_PathRunCompleted(this, &Script_CameraControlData::OnPathRunCompleted) {}

// Only forgets the leases of an earlier run; stopping those flights is the work of RemovePaths,
// which Clear calls at the end of a run.
void Script_CameraControlData::Start() {
  Script_BaseData::Start();
  m_List.clear();
}

// Does its work in one turn. End empties m_CustomTimer, so a late call from the removed timer no
// longer matches it and is turned away in OnExecuteStory before it could start a second flight.
void Script_CameraControlData::Execute(float) {
  if (mIsHaveExecute) return End();
  End();  // the flight, not the timer, finishes the step
  const Ref<Engine::Node> camera = MainCamera();
  const Ref<PathPlayer> player = camera ? PathManager::Instance().RegisterPath(camera) : nullptr;
  if (!player) {
    // Nothing would ever finish the step, and the story would hang.
    mIsHaveExecute = true;
    return;
  }
  // Paused only once a player exists, so the early return above leaves the follow camera running.
  // The end of the flight does not resume it: that takes a reset step or a lock step with
  // mIsLockAngle false.
  if (const Ref<ThirdPersonCamera> follow = ThirdPersonCamera::Instance()) follow->Pause();
  player->LoopType = mLoopType;
  player->LookType = mLookType;
  player->EaseType = mEaseType;
  if (mLookType == PathLookType::Fixed) camera->set_localEulerAngles(mRotation);
  if (mLookType == PathLookType::LookAt) {
    // If the model is not found, LookTarget stays as it was and the flight starts all the same.
    if (const Ref<SceneObject> model = Services::FindModel(mModelGameID)) {
      model->set_Visible(true);
      player->LookTarget = model->RenderGameObject();
    }
  }
  // The flight begins at the path's first point, wherever the camera stands.
  player->Start(true, mPathList, nullptr, mDelay, mDuration);
  player->SetCompleted(m_PathRunCompleted);
  // Remembered so that the completion, a jump or the end of the run can take the flight away.
  m_List.push_back(player);
}

// Takes the flight away first, whether or not the run still lasts. After Clear, inRun is false,
// and a late completion then neither moves the camera nor marks the step as finished.
void Script_CameraControlData::OnPathRunCompleted(const Any&) {
  RemovePaths();
  if (!inRun()) return;
  const Ref<Engine::Node> camera = MainCamera();
  const Ref<List<Vector3>> path = mPathList;
  // With mDuration 0 and the points (0, 0, 0) and (0, 0, 5), the camera is put on the first and
  // faces the second. A path of fewer than two points leaves it alone.
  if (camera && mDuration == 0.f && path && path->Count() > 1) {
    camera->set_position(path->At(0));
    // Two equal points give no direction to face, so the camera then keeps its rotation.
    if (path->At(1) != path->At(0)) camera->LookAt(path->At(1));
  }
  mIsHaveExecute = true;
}

void Script_CameraControlData::RemovePaths() {
  // The list is emptied before any flight is stopped, so a nested or repeated call finds nothing
  // left to remove. A flight that is already gone locks to null and is skipped.
  for (const Lease<PathPlayer>& lease : std::exchange(m_List, {})) {
    if (const Ref<PathPlayer> player = lease.Lock()) {
      player->Stop();  // removal waits for the next pass of the path service
      PathManager::Instance().RemovePath(player);
    }
  }
}

void Script_CameraControlData::ClearAll() { RemovePaths(); }

void Script_CameraControlData::Clear() {
  // A looping flight would drive the camera for ever.
  RemovePaths();
  Script_BaseData::Clear();
}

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
  // A vector needs a form that does not cut at "_". As "mRotation|0_90_0" the value is read back
  // whole; in the kFields form it would end after the first number.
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
  // The line is used up whatever its key is; under another key, mRotation keeps its value.
  Line::ReadLeading(*reader, Line::kBarFields, "mRotation",
                    [&](const Field& field) { mRotation = Line::Point(field); });
  // A line that is no count is used up too, and reading ends there without touching the path.
  const std::optional<int64_t> count = Line::ReadCount(*reader);
  if (!count) return;
  // The list is refilled in place, so a count of 0 leaves an empty path. Each point is a bare line
  // without a key, and one that does not parse throws with the earlier points already added.
  mPathList->Clear();
  for (int64_t i = 0; i < *count; ++i) mPathList->Add(Line::Point(Line::Next(*reader)));
}

Script_CameraResetData::Script_CameraResetData()
    : Script_BaseData(EScriptType::CameraReset),
      m_PathRunCompleted(this, &Script_CameraResetData::OnPathRunCompleted) {}

void Script_CameraResetData::Execute(float) {
  if (mIsHaveExecute) return;
  mIsHaveExecute = true;  // the story does not wait for the camera's return
  const Ref<Engine::Node> camera = MainCamera();
  if (!camera) return;
  // A flight needs both values to be other than 0. With mDelay 0 and mDuration 2 the completion
  // runs at once, which also takes away a flight still held in m_player.
  if (mDelay == 0.f || mDuration == 0.f) return OnPathRunCompleted({});
  // Played again while its last flight is on the way: that one stops, so that it neither fights this one for the
  // camera nor ends it with its own completion.
  if (const Ref<PathPlayer> flying = std::exchange(m_player, nullptr).Lock())
    PathManager::Instance().RemovePath(flying);
  const Ref<PathPlayer> player = PathManager::Instance().RegisterPath(camera);
  if (!player) return;
  const auto points = New<List<Vector3>>();
  // The flight starts where the camera stands now. Without a follow camera this stays the only
  // point.
  points->Add(camera->position());
  const Ref<ThirdPersonCamera> follow = ThirdPersonCamera::Instance();
  const Ref<ThirdPersonCameraData> preset = ThirdPersonCameraLerp::Instance().GetInitData();
  if (follow) points->Add(follow->GetPositionForData(*preset));
  // A flight that loops would not end, and its completion is what resumes the follow camera.
  player->LoopType = PathLoopType::Once;
  player->LookType = PathLookType::Fixed;
  player->EaseType = EEaseType::linear;
  player->Start(true, points, nullptr, mDelay, mDuration);
  // The camera turns from the story's last view to the follow camera's on the way, instead of flying back facing
  // where the story left it, which a skip may leave facing anywhere, and turning only once it has arrived.
  if (follow) player->TurnOnTheWay(Quaternion::Euler(follow->GetEulerForData(*preset)));
  player->SetCompleted(m_PathRunCompleted);
  // Held for the completion or for the next Execute. The step has no Clear of its own, so the end
  // of the story leaves this flight running.
  m_player = player;
}

// Reached at the end of the flight, or straight from Execute when there is none. It does not ask
// for inRun, because the flight may outlast the story and the follow camera must still be resumed.
void Script_CameraResetData::OnPathRunCompleted(const Any&) {
  if (const Ref<PathPlayer> player = std::exchange(m_player, nullptr).Lock())
    PathManager::Instance().RemovePath(player);
  const Ref<ThirdPersonCamera> follow = ThirdPersonCamera::Instance();
  const Ref<Engine::Node> camera = MainCamera();
  if (!follow) return;
  follow->Resume();
  // Without a flight nothing has turned the camera yet, so the follow camera's angles are set
  // here.
  if (camera) camera->set_eulerAngles(follow->GetEulerForData(*ThirdPersonCameraLerp::Instance().GetInitData()));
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

void Script_CameraLockAngleData::Execute(float) {
  if (mIsHaveExecute) return;
  mIsHaveExecute = true;
  const Ref<ThirdPersonCamera> follow = ThirdPersonCamera::Instance();
  if (!follow) return;
  // This is the same pause that a flight uses, so an unlock also frees a follow camera that a
  // flight left paused.
  if (mIsLockAngle) {
    follow->Pause();
  } else {
    follow->Resume();
  }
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

void Script_CameraShakerData::Execute(float) {
  if (mIsHaveExecute) return;
  mIsHaveExecute = true;
  // Four parallel lists, where one index is one moment. Moments at 0 and 0.2 with x offsets 0.1
  // and -0.1 give times {0, 0.2} and xs {0.1, -0.1}. Without moments all four are passed on empty.
  std::vector<float> times, xs, ys, zs;
  if (const Ref<List<Ref<StoryCameraShakerData>>> shakes = mCameraShakerDataList) {
    for (const Ref<StoryCameraShakerData>& shake : *shakes) {
      times.push_back(shake->mStartTime);
      xs.push_back(shake->mOffsetX);
      ys.push_back(shake->mOffsetY);
      zs.push_back(shake->mOffsetZ);
    }
  }
  CameraShakeController::Instance().SetData(times, xs, ys, zs, mTotalTime);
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
  // Without a positive count no moment lines are read, so Write's "Count_0" leaves the present
  // list in place.
  if (!count || *count <= 0) return;
  // Filled aside and put in place only when complete: a moment that does not parse throws and
  // leaves the old list whole, though mTotalTime has been set by then.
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

#pragma once

#include <string>

#include "action/core/jump_action.h"
#include "action/core/movement_action.h"
#include "base/math/curve.h"
#include "base/math/vector.h"
#include "story/script_base_data.h"

namespace Logic::Mono {
class ModelObject;
}

// Steps that make, act with, move and remove the story's own models: their records and file lines. A story model's
// client id defaults to its NPC table id x 100000 plus its entry's id, so the setters below compute ids and the order
// of fields on a line matters.

namespace StoryEditor {

/// One model to make.
class StoryModelCreateData final : public Object {
 public:
  /// A new table id also sets the client id: table id x 100000 + `mGUID` for an id of 1 or more, else 0.
  PROPERTY int mModelTableID() const { return m_ModelTableID; }
  void set_mModelTableID(int value);

  int mGUID = 0;  ///< the entry's id in its step
  float mStartTime = 0.f;
  uint64_t mModelGameID = 0;  ///< the client id the model gets
  float mSpeed = 0.f;
  bool mHeightFixed = false;  ///< keep the height of `mPos` rather than stand on the ground
  bool mVisible = true;
  bool mIsJump = true;  ///< released when a jump passes the step
  int mJob = 0;         ///< kept in the file; nothing looks at it
  Vector3 mPos;
  Vector3 mAspect;  ///< Euler angles
  bool mIsHaveExecute = false;

 private:
  int m_ModelTableID = 0;
};

/// Asks the scripts for NPCs, one per entry as its time comes, and places them. The step keeps no model: the others
/// find them by client id, and they outlive the story.
class Script_ModelCreateData final : public Script_BaseData {
 public:
  Script_ModelCreateData() : Script_BaseData(EScriptType::ModelCreate) {}
  /// The base start, and every entry to handle again.
  void Start() override;
  /// An entry that stands on the ground keeps the ground's height for later runs.
  void Execute(float time) override;
  /// Releases the models of the entries marked `mIsJump`.
  void ClearAll() override;
  void Write(const Ref<StreamWriter>& writer) override;
  /// A positive count replaces the list; none keeps it.
  void Read(const Ref<StreamReader>& reader) override;

  Ref<List<Ref<StoryModelCreateData>>> mModelDataList = New<List<Ref<StoryModelCreateData>>>();
};

class StoryModelDestoryData final : public Object {
 public:
  float mStartTime = 0.f;
  uint64_t mModelGameID = 0;  ///< the client id of what goes
  bool mIsHaveExecute = false;
};

/// Releases models by client id as each entry's time comes.
class Script_ModelDestoryData final : public Script_BaseData {
 public:
  Script_ModelDestoryData() : Script_BaseData(EScriptType::ModelDestory) {}
  void Start() override;
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  Ref<List<Ref<StoryModelDestoryData>>> mStoryModelDestoryDataList = New<List<Ref<StoryModelDestoryData>>>();
};

class StoryModelActionData final : public Object {
 public:
  float mStartTime = 0.f;
  std::string mActionName;
  float mFadeTime = 0.f;
  Engine::WrapMode mWrapMode = Engine::WrapMode::Once;
  int mSoundID = 0;  ///< 0 for none
  float mDelay = 0.f;
  bool mIsHaveExecute = false;
};

/// Plays timed clips on one model, each with an optional sound.
class Script_ModelActionData final : public Script_BaseData {
 public:
  Script_ModelActionData() : Script_BaseData(EScriptType::ModelAction) {}
  void Start() override;
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  /// A new client id also sets the table id to the id / 100000.
  PROPERTY uint64_t mModelGameID() const { return m_ModelGameID; }
  void set_mModelGameID(uint64_t value);

  int mModelTableID = 0;
  Ref<List<Ref<StoryModelActionData>>> mActionList = New<List<Ref<StoryModelActionData>>>();

 private:
  uint64_t m_ModelGameID = 0;
};

class StoryModelBubbleData final : public Object {
 public:
  uint64_t mModelGameID = 0;  ///< who speaks
  float mStartTime = 0.f;
  float mDuraTime = 0.f;  ///< seconds it shows
  std::string mBubbleText;
  bool mIsHaveExecute = false;
};

/// Asks the scripts for timed speech bubbles.
class Script_ModelBubbleData final : public Script_BaseData {
 public:
  Script_ModelBubbleData() : Script_BaseData(EScriptType::ModelBubble) {}
  void Start() override;
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  Ref<List<Ref<StoryModelBubbleData>>> mStoryModelBubbleDataList = New<List<Ref<StoryModelBubbleData>>>();
};

/// One effect fixed to a model's mount point.
class Script_ModelEffectData final : public Script_BaseData {
 public:
  Script_ModelEffectData() : Script_BaseData(EScriptType::ModelEffect) {}
  /// Finishes on its first turn; without the model it does nothing else.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  /// The two names are taken only from fields that have a value part.
  void Read(const Ref<StreamReader>& reader) override;

  uint64_t mModelGameID = 0;
  std::string mEffectName;
  float mDuration = 0.f;
  std::string mFatherName;  ///< kept in the file; nothing looks at it
  std::string mSubName;     ///< the mount point
  int mSoundID = 0;
  float mDelay = 0.f;
  Vector3 mPointPos;   ///< at the mount point
  Vector3 mPointRota;  ///< Euler angles, at the mount point
};

class StoryModelMoveData final : public Object {
 public:
  float mStartTime = 0.f;
  uint64_t mModelGameID = 0;
  int mModelTableID = 0;  ///< kept in the file; nothing looks at it
  bool mIsRun = false;
  float mAspectY = 0.f;  ///< the heading at the end, in degrees
  int mSoundID = 0;
  float mDelay = 0.f;
  Ref<List<Vector3>> mPath = New<List<Vector3>>();
  bool mIsHaveExecute = false;
};

/// Walks models along paths, and turns each to its heading when its move ends. The step does not wait for the moves.
class Script_ModelMoveData final : public Script_BaseData {
 public:
  Script_ModelMoveData();
  void Start() override;
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  /// Adds the moves read to the list. Each move's point count is read whatever it says.
  void Read(const Ref<StreamReader>& reader) override;

  Ref<List<Ref<StoryModelMoveData>>> mStoryModelMoveDataList = New<List<Ref<StoryModelMoveData>>>();

 private:
  /// The heading of the first move of that model.
  void OnMovementActionEnd(bool isSucc, const Ref<CreatureObject>& creature, const Any& modelGameId);

  RoleAction::SubAction::MovementActionEndCallBack m_MovementActionEndCallBack;
};

class StoryModelJumpData final : public Object {
 public:
  Vector3 mPos;  ///< where it lands
  float mJumpTime = 0.f;
  float mG = -9.8f;  ///< the arc's gravity
  bool mIsHaveExecute = false;
};

/// Makes one model jump through its landing points, each jump when the one before has landed. It finishes when the
/// last has landed, or at once without the model.
class Script_ModelJumpData final : public Script_BaseData {
 public:
  Script_ModelJumpData();
  void Start() override;
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  uint64_t mModelGameID = 0;
  Ref<List<Ref<StoryModelJumpData>>> mStoryModelJumpDataList = New<List<Ref<StoryModelJumpData>>>();

 private:
  void OnJumpActionEnd(const Ref<CreatureObject>& creature, const Any& value);

  RoleAction::SubAction::JumpActionEndCallBack m_JumpActionEndCallBack;
};

enum class EStoryModelType { Model = 0, Effect = 1 };

/// Slides a model, or an effect that the story filed, along a curve.
class Script_ModelTweenData final : public Script_BaseData {
 public:
  Script_ModelTweenData() : Script_BaseData(EScriptType::ModelTween) {}
  /// The base start; the object is looked up again and the curve built afresh.
  void Start() override;
  /// Finishes when the time is up, with the object on the curve's last point, or at once without the object. An
  /// object recycled during the slide is let go.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  uint64_t mModelGameID = 0;  ///< the model's client id, or the id the effect was filed under
  EStoryModelType mEStoryModelType = EStoryModelType::Model;
  std::string mStoryName;  ///< where the effect was filed
  float mAllTime = 0.f;
  Ref<List<Vector3>> mPath = New<List<Vector3>>();

 private:
  /// The effect or the model; nothing for another type.
  Ref<Logic::Mono::ModelObject> FindObject() const;
  void Place(const Vector3& position) const;

  Lease<Logic::Mono::ModelObject> m_Obj;
  bool m_found = false;  ///< the object was found in this run
  Ref<List<Vector3>> m_PathArr;
};

}  // namespace StoryEditor

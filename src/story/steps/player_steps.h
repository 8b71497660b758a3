#pragma once

#include <string>

#include "action/core/movement_action.h"
#include "base/math/curve.h"
#include "base/math/vector.h"
#include "story/script_base_data.h"

// Steps that act on the local player: their records and file lines. Each finishes on its first turn, so the story
// never waits for the player, and does nothing more without a local player.

namespace StoryEditor {

/// Walks the player to a point, locked so that input cannot cut the walk short, and turns it there.
class Script_PlayerMoveData final : public Script_BaseData {
 public:
  Script_PlayerMoveData();
  /// The target's height becomes the ground's there, and stays so for later runs.
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  Vector3 mTargetPos;     ///< where to walk, in the world
  Vector3 mTargetAspect;  ///< Euler angles to take on arrival
  bool mIsRun = false;    ///< kept in the file; the walk does not look at it
  bool mIsUnLockAction = true;

 private:
  void OnMoveEnd(bool isSucc, const Ref<CreatureObject>& creature, const Any& value);

  RoleAction::SubAction::MovementActionEndCallBack m_OnMoveEnd;
  bool m_moveEnded = false;  ///< the walk ordered last has ended
};

class Script_PlayerActionData final : public Script_BaseData {
 public:
  Script_PlayerActionData() : Script_BaseData(EScriptType::PlayerAction) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  Vector3 mPos;  ///< kept in the file; the action does not look at it
  std::string mActionName;
  float mFadeTime = 0.f;
  Engine::WrapMode mWrapMode = Engine::WrapMode::Once;
};

class Script_PlayerAspectData final : public Script_BaseData {
 public:
  Script_PlayerAspectData() : Script_BaseData(EScriptType::PlayerAspect) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  Vector3 mAspect;  ///< Euler angles
};

/// Stops the player's walk and locks its actions, or unlocks them.
class Script_PlayerLockActionData final : public Script_BaseData {
 public:
  Script_PlayerLockActionData() : Script_BaseData(EScriptType::PlayerLockAction) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  bool mIsLock = false;
};

/// Switches player input. Its file key is "mIsLock", whatever the field's name: authored files have it so.
class Script_PlayerClickData final : public Script_BaseData {
 public:
  Script_PlayerClickData() : Script_BaseData(EScriptType::PlayerClick) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  bool mIsClick = false;  ///< input on
};

/// Tells the scripts to switch automatic questing on or off.
class Script_PlayerAutoTaskData final : public Script_BaseData {
 public:
  Script_PlayerAutoTaskData() : Script_BaseData(EScriptType::PlayerAutoTask) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  bool mIsAuto = false;
};

/// Tells the scripts to transfer the player.
class Script_PlayerTransferData final : public Script_BaseData {
 public:
  Script_PlayerTransferData() : Script_BaseData(EScriptType::PlayerTransfer) {}
  void Execute(float time) override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  int mValue = 1;  ///< kept in the file; the transfer does not look at it
};

}  // namespace StoryEditor

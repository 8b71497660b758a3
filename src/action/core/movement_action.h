#pragma once

#include "action/core/creature_action.h"
#include "action/core/move_controller.h"

namespace RoleAction::SubAction {

/// `isSucc` says that the walk ran to its end, even when that was a wall or a cliff. It is false when no way was found
/// or something else took over.
using MovementActionEndCallBack = Delegate<void(bool isSucc, const Ref<CreatureObject>& co, const Any& value)>;

/// Walks to a point or along given points. It gives way to anything.
class MovementAction final : public CreatureAction {
 public:
  using MoveCompleteCallBack = Delegate<void(const Ref<CreatureObject>& MoveObject, uint64_t TargetID)>;
  /// Called from every `End` of a move that has a target id, however far the creature came.
  static inline MoveCompleteCallBack MoveComplete;

  PROPERTY std::string __Type() const override { return "_Move"; }
  void Init(const Ref<CreatureObject>& owner) override;
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  void Release() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  /// From where the creature is now, so `Init` comes first.
  void SetData(const Vector3& vTargetPos, uint64_t targetID, bool bFindPath, float fOffDis, bool bTellServer);
  void SetPath(const std::vector<Vector3>& paths, int iPathLength);
  /// Which of the two move animations it plays. It is kept from use to use.
  void SetIsRun(bool bIsRun);
  /// Called once: from `End`, or else when the action is given back. It may start the next move.
  void SetEndCallBack(const MovementActionEndCallBack& endfunc, const Any& param);

  void AddMovePoint(float x, float y, float z);
  void InsertMovePoint(int index, float x, float y, float z);
  int GetMovePointCount() const;
  /// This index counts from 1; one that is out of range is ignored.
  void UpdateMovePosY(int index, float value);
  Ref<List<Vector3>> GetPath() const;

  PROPERTY bool IsTellServer() const { return m_bIsTellServer; }
  void set_IsTellServer(bool tell) { m_bIsTellServer = tell; }
  PROPERTY bool IsFindPath() const { return m_bFindPath; }
  void set_IsFindPath(bool find) { m_bFindPath = find; }
  /// The server id of the object that it walks to, or 0.
  PROPERTY uint64_t TargetID() const { return m_TargetID; }
  void set_TargetID(uint64_t id) { m_TargetID = id; }
  /// For the caller's own use.
  PROPERTY const Any& AttachOgject() const { return m_attachObj; }
  void set_AttachOgject(const Any& value) { m_attachObj = value; }

 private:
  void CallEndCallBack();

  const Ref<MoveController> m_MoveController = New<MoveController>();
  MovementActionEndCallBack m_endCall;
  Any m_endCallParam;
  Any m_attachObj;
  uint64_t m_TargetID = 0;
  bool m_bFindPath = false;
  bool m_bIsTellServer = false;
  bool m_bIsRun = false;
  bool m_isSucc = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::MovementAction;
using RoleAction::SubAction::MovementActionEndCallBack;

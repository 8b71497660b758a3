#pragma once

#include "world/objects/role_object.h"

/// An NPC or a monster. It can outstay its removal, to be seen dying.
class NpcObject final : public RoleObject {
 public:
  NpcObject();

  void Init() override;
  void PostCreate(bool isToReady) override;
  void Release() override;
  void Update() override;

  PROPERTY std::string_view ClassType() const override { return m_classType; }
  /// For this use only.
  void SetClassType(const std::string& classType);
  PROPERTY int NpcType() const { return m_npcType; }
  void set_NpcType(int type) { m_npcType = type; }

  /// Has it released `fTime` seconds after its death; a delay that is pending stands. Without `isDeath` it loses its
  /// server id, and goes at once when there is no delay.
  void setRelese(bool isDeath, float fTime);
  /// Adds trigger capsules to the body: "node_x_y_z_radius_height_axis", joined by "|". It skips a malformed entry, and
  /// stops at a missing node.
  void SetHurtCapsuleCollider(const std::string& sccInfo);

  /// In game time.
  float dieTime = 0.f;
  /// No deletion is pending unless it is positive.
  float delTime = -1.f;

  // Scripts fill these.
  bool bIsCreate = false;
  bool bIsSitWhenCreate = false;
  bool isCollect = false;
  int hurtPointType = 0;
  std::string hurtPointIDs;

 private:
  std::string m_classType{ELogicalClass::Npc};
  int m_npcType = 0;
};

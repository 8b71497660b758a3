#pragma once

#include <vector>

#include "base/math/vector.h"
#include "core/core_singleton.h"

/// Where the team's members are, for the map.
class TeamMgr final : public CoreSingleton<TeamMgr> {
 public:
  struct TeamMemberInfo {
    uint64_t heroID = 0;  ///< a server id
    Vector2 pos;
  };

  /// Raising it has no effect once the instance exists.
  static inline int s_teamMemberMaxNum = 5;

  /// Does nothing; scripts may patch it.
  void requestTeamMemberPos();
  PROPERTY int memberNum() const { return static_cast<int>(m_memberInfos.size()); }
  void ClearTeamMemberPos();
  /// Ignored when the team is full.
  void AddTeamMemberPos(uint64_t heroId, float posX, float posY);
  /// Outside the team, false and (0, 0).
  bool IsLocalPlayer(int index) const;
  Vector2 GetTeamMemberPos(int index) const;

 private:
  bool IsMember(int index) const;

  const int m_capacity = s_teamMemberMaxNum;
  std::vector<TeamMemberInfo> m_memberInfos;
};

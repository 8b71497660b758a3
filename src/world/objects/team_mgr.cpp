/*
 * Keeps team members' map positions in the order they were added, for lookup by index. Adding does
 * not look for duplicates, so clear the list before refilling it.
 */
#include "world/objects/team_mgr.h"

#include "world/objects/player_object.h"

void TeamMgr::requestTeamMemberPos() {}

void TeamMgr::ClearTeamMemberPos() { m_memberInfos.clear(); }

void TeamMgr::AddTeamMemberPos(uint64_t heroId, float posX, float posY) {
  // The lower limit wins: with a capacity of 5, a maximum of 3 refuses the fourth member.
  if (memberNum() < std::min(s_teamMemberMaxNum, m_capacity)) m_memberInfos.push_back({heroId, {posX, posY}});
}

bool TeamMgr::IsLocalPlayer(int index) const {
  const Ref<PlayerObject> local = PlayerObject::LocalPlayer();
  return local && IsMember(index) && m_memberInfos[index].heroID == local->UniquelyID();
}

Vector2 TeamMgr::GetTeamMemberPos(int index) const {
  return IsMember(index) ? m_memberInfos[index].pos : Vector2::zero;
}

bool TeamMgr::IsMember(int index) const { return index >= 0 && index < memberNum(); }

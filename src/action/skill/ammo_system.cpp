#include "action/skill/ammo_system.h"

#include <vector>

#include "core/logic_base_global.h"

namespace SkillAmmo {

Ref<AmmoObject> AmmoPool::GetNode(EAmmoType type) {
  switch (type) {
    case EAmmoType::Follow:
      return GetFollowNode();
    case EAmmoType::Fixed:
      return GetFixedNode();
  }
  return nullptr;
}

void AmmoPool::RecoverNode(const Ref<AmmoObject>& node) {
  node->Recover();
  m_FollowPool.RecoverNode(Cast<AmmoFollowObject>(node));
  m_FixedPool.RecoverNode(Cast<AmmoFixedObject>(node));
}

void AmmoPool::FillFollowers(int count) {
  std::vector<Ref<AmmoFollowObject>> made;
  for (int i = m_FollowPool.Count(); i < count; ++i) made.push_back(New<AmmoFollowObject>());
  for (const Ref<AmmoFollowObject>& ammo : made) m_FollowPool.RecoverNode(ammo);
}

void AmmoPool::ClearPool() {
  m_FollowPool.Clear();
  m_FixedPool.Clear();
}

void AmmoSystem::Init() {
  m_started = true;
  // A fight of fifty casters has some dozens in flight, and now and then more of them land in one frame than ever
  // before;
  m_List.Reserve(kReservedFlights);
  // and the fight's casts launch some dozens of projectiles that follow, a few more at their peak now and then than in
  // any moment before.
  m_Pool.FillFollowers(kSpareFollowers);
  LogicBaseGlobal::RegisterUpdate({this, &AmmoSystem::Update}, "AmmoSystem");
}

void AmmoSystem::Update() {
  m_List.RecycleRetired(m_Pool);
  m_List.ForEach([](const Ref<AmmoObject>& ammo) { ammo->Update(); });
}

void AmmoSystem::LaunchAmmo(const Ref<CreatureObject>& releaser, const Ref<CreatureObject>& target, float fSpeed,
                            float fASpeed, const std::string& sEffectName, const std::string& sHitEffectName,
                            const std::string& iStartMountID, const std::string& iHitID) {
  if (!m_started || !releaser || !target || !(fSpeed > 0.f)) return;
  const auto ammo = m_Pool.GetFollowNode();
  ammo->SetData(releaser, target, fSpeed, fASpeed, sEffectName, sHitEffectName, iStartMountID, iHitID);
  m_List.Add(ammo);
}

void AmmoSystem::LaunchAmmo(const Ref<CreatureObject>& releaser, const Vector3& vHit, float fSpeed, float fASpeed,
                            const std::string& sEffectName, const std::string& sHitEffectName,
                            const std::string& iStartMountID) {
  if (!m_started || !releaser || !(fSpeed > 0.f)) return;
  const auto ammo = m_Pool.GetFixedNode();
  ammo->SetData(releaser, vHit, fSpeed, fASpeed, sEffectName, sHitEffectName, iStartMountID);
  m_List.Add(ammo);
}

void AmmoSystem::RemoveAmmo(const Ref<AmmoObject>& ammo) { m_List.Retire(ammo); }

void AmmoSystem::ClearPool() {
  m_Pool.ClearPool();
  m_List.TrimExcess();
}

}  // namespace SkillAmmo

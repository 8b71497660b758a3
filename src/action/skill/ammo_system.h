#pragma once

#include "action/skill/ammo_object.h"
#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "logic/model/running_list.h"

namespace SkillAmmo {

/// The kinds of projectile, one pool each.
enum class EAmmoType : int32_t { Follow = 0, Fixed = 1 };

class NATIVE AmmoPool {
 public:
  /// A free projectile of that kind, or a new one; none for a value that names no kind.
  Ref<AmmoObject> GetNode(EAmmoType type);
  Ref<AmmoFollowObject> GetFollowNode() { return m_FollowPool.GetNode(); }
  Ref<AmmoFixedObject> GetFixedNode() { return m_FixedPool.GetNode(); }
  /// Calls its `Recover` first.
  void RecoverNode(const Ref<AmmoObject>& node);
  void ClearPool();
  /// Makes idle projectiles that follow until it holds that many.
  void FillFollowers(int count);

 private:
  SimpleObjectPoll<AmmoFollowObject> m_FollowPool;
  SimpleObjectPoll<AmmoFixedObject> m_FixedPool;
};

/// Launches and flies the projectiles. A launch without its creatures or without speed is ignored, as is one before
/// `Init`.
class AmmoSystem final : public CoreSingleton<AmmoSystem> {
 public:
  /// Registers `Update`.
  void Init();
  void Update();

  /// At the target's mount point `iHitID`.
  void LaunchAmmo(const Ref<CreatureObject>& releaser, const Ref<CreatureObject>& target, float fSpeed, float fASpeed,
                  const std::string& sEffectName, const std::string& sHitEffectName, const std::string& iStartMountID,
                  const std::string& iHitID);
  /// Level, toward a point.
  void LaunchAmmo(const Ref<CreatureObject>& releaser, const Vector3& vHit, float fSpeed, float fASpeed,
                  const std::string& sEffectName, const std::string& sHitEffectName, const std::string& iStartMountID);
  /// At the start of the next update.
  void RemoveAmmo(const Ref<AmmoObject>& ammo);
  /// Those in flight stay.
  void ClearPool();

  NATIVE int CountInFlight() const { return static_cast<int>(m_List.size()); }

 private:
  friend CoreSingleton;
  AmmoSystem() = default;

  static constexpr size_t kReservedFlights = 128;
  /// The projectiles that follow, made when the system starts.
  static constexpr int kSpareFollowers = 64;

  AmmoPool m_Pool;
  RunningList<AmmoObject> m_List;
  bool m_started = false;
};

}  // namespace SkillAmmo

using SkillAmmo::AmmoSystem;

#pragma once

#include <cstdint>

#include "logic/message/subscriptions.h"
#include "logic/object/creature_object.h"
#include "world/ride/mount_slot.h"

namespace Engine {
class SpringBoneCollider;
}

enum class MountState { None = 0, Up = 1, Down = 2, Move = 3 };

/// Riding. In each late update it moves the rider's body between ground and seat, pitches it to the slope, and keeps
/// both animations in step. The mount shows only while the rider idles or walks. Nothing advances until both models
/// have arrived.
class MountComponent final : public PooledComponent<MountComponent> {
 public:
  static constexpr std::string_view CompName = "Mount";

  /// Empties the pool.
  static void ClearMemory();

  void Added() override;
  void LateUpdate() override;
  void Removed() override;

  /// Mounts up. With `isRefresh`, or when there is a ride already, the rider is seated at once.
  void rideMount(const std::string& res, const std::string& mountPoint, const Vector3& mountPos, int mode,
                 bool isRefresh, float stepSpeed, float headOffSet, float tailOffSet);
  /// Starts getting down. When the mount's model has not arrived, the ride ends at once.
  void dismissMount();
  bool CanUpMount() const;
  bool CanDownMount() const;

  PROPERTY MountState mountState() const { return m_mountState; }
  /// The state starts from its first frame.
  void set_mountState(MountState state);
  PROPERTY Ref<::MountObject> MountObject() const { return m_mount.Get(); }
  PROPERTY bool IsUseMount() const { return m_isUseMount && m_CanShow; }
  PROPERTY bool IsVisable() const { return m_isVisable && m_CanShow; }
  /// Until the next late update decides again.
  void SetMountVisable(bool isVisable);
  float GetStepSpeed() const;

  /// Plays the mode's replacement of the animation on the rider, and gives the name that it played.
  std::string OwnerPlayAnimation(const std::string& aniName, float fadeTime, Engine::WrapMode wrapMode,
                                 bool clearPreAnim);
  /// The last name given to `OwnerPlayAnimation`.
  std::string GetNowAniName() const;
  bool IsPlayAni(const std::string& name) const;

  /// The model's collider for spring bones. One that has none gets it at the node `point`.
  Ref<Engine::SpringBoneCollider> AddSpringBoneCollider(const std::string& point);

  /// Selects the table of replacement animations in `RoleMoveManager`.
  int MountMode = 0;

 private:
  void ActionChanged(const Any& value, const Any& attachParam);
  void OnVisible(const Any& value, const Any& attachParam);
  void OnMainBodyReplace(const Any& value, const Any& attachParam);
  void OnMountLoaded(::MountObject& mountObject);
  void OnMountBodyReplace(const Any& value, const Any& attachParam);

  /// Whether the rider plays one of a rider's clips, or has none to play. Another clip, such as a story's "talk" or the
  /// last frame of one that has ended, stands the rider upright on the seat. Asked every frame of a ride, it works the
  /// answer out again only when the clip, the mode, the tables of mode names or the rider's body have changed.
  bool SitsInTheSaddle(CreatureObject& rider);
  void Ride(CreatureObject& rider, ::MountObject& mount);
  /// Both are true on their last frame.
  bool PlayUpMountAni(CreatureObject& rider);
  bool PlayDownMountAni(CreatureObject& rider);
  /// Starts a phase's clock and its clip.
  void BeginPhase(CreatureObject& rider, const std::string& aniName, float lengthWithoutClip);
  Vector3 CalcMainBodyPos() const;
  void UpdateVisable();
  void MatchMainAnimation(CreatureObject& rider, ::MountObject& mount);
  void EndRide();
  void removeMountObject();
  void ForgetMountMaterials();

  Weak<CreatureObject> m_MountOwner;
  MountSlot m_mount;
  MountState m_mountState = MountState::None;
  Ref<Engine::SpringBoneCollider> m_Dbc;
  Subscriptions m_subscriptions;
  std::string curAniName;
  float m_curAnimationSpeed = 0.f;  ///< as last copied to the mount

  float startTime = 0.f;   ///< of the phase; 0 until its first frame
  float countTime = 0.4f;  ///< its length
  Vector3 oldPos;          ///< the body's offset when it began to get down

  bool m_isUseMount = false;
  bool m_isVisable = false;    ///< as far as the phase goes
  bool m_tempVisable = false;  ///< what this frame's phase asks for
  bool m_CanShow = true;       ///< as far as the rider's action goes
  /// The next late update applies visibility and matches the animations.
  bool m_MatchAnimation = false;
  bool m_ClearAnimation = false;

  /// The last answer of `SitsInTheSaddle`, and what it was worked out from.
  struct SaddleCheck {
    std::string clip;
    int mode = 0;
    std::uint32_t revision = 0;
    bool sits = true;
    bool known = false;
  } m_saddle;
};

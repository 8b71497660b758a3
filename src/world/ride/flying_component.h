#pragma once

#include "logic/object/animation_object.h"
#include "world/ride/mount_slot.h"

/// What a creature flies on: wings, a sword, a cloud. The component stays between flights; each flight's end releases
/// the model.
class FlyingComponent final : public PooledComponent<FlyingComponent> {
 public:
  static constexpr std::string_view CompName = "FlyingComponent";

  /// Empties the pool.
  static void ClearMemory();

  void Added() override;
  void Update() override;
  void LateUpdate() override;
  void Removed() override;

  /// An empty `res` removes the model.
  void SetModel(const std::string& res, const std::string& mountPoint, const Vector3& mountPos);
  /// Hides it at once, or shows it in the next update.
  void SetModelVisable(bool visible);
  /// The owner steps off: the model stays where it is in the world.
  void RemoveModel();
  void ReleaseModel();
  /// A one-shot goes back to standing near its end.
  void PlayModelAni(const std::string& name);
  void SetAniSpeed(float speed);
  /// The offset that puts the owner's body on the seat.
  Vector3 CalcMainBodyPos() const;

  PROPERTY bool IsVisable() const { return m_isVisable; }
  PROPERTY bool IsUse() const { return m_isUse; }
  PROPERTY Ref<::MountObject> MountObject() const { return mountObj.Get(); }

  std::string curAniName;
  float aniSpeed = 1.f;

 private:
  void OnMountLoaded(::MountObject& mountObject);
  /// Whether it is to be shown, and both bodies have arrived.
  bool IsCarrying() const;

  Weak<AnimationObject> logicObj;
  MountSlot mountObj;
  bool m_isVisable = false;
  bool m_isUse = false;
};

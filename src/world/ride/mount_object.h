#pragma once

#include <map>

#include "logic/model/model_object.h"

namespace Engine {
class Animator;
}
class MountObject;

using LoadMountCallBack = Delegate<void(MountObject& mountObject)>;

/// The model that a creature rides or flies on, and its animation. `MountObjectController` hands them out.
class MountObject final : public ModelObject {
 public:
  MountObject();

  void Init() override;
  void Release() override;
  void Destory() override;
  /// Back to how it was made, for the pool.
  void Recover();
  void LoadModel(const std::string& resPath) override;
  bool OnLoadSuccess(const Ref<Object>& resObj) override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;

  /// The last that were asked for. They are applied to a model that arrives later.
  PROPERTY const std::string& CurAniName() const { return curAniName; }
  PROPERTY float CurAniSpeed() const { return curAniSpeed; }
  void PlayAnimation(const std::string& name, float fadeTime);
  void Play(const std::string& name);
  void SetAniSpeed(float speed);
  /// Poses it standing, now.
  void ResetAnimator();

  /// Where a node of the model is in the world; the zero vector when there is none.
  Vector3 GetMpPoint(const std::string& mpName);

  NATIVE void SetSeat(const std::string& point, const Vector3& offset);
  /// The seat, in the space of the rider's render root; zero without one.
  NATIVE Vector3 SeatOffsetOf(const ModelObject& rider) const;
  /// Puts the model under the rider's render root, on the rider's layer.
  NATIVE void HangUnder(const ModelObject& rider);

  /// How far ahead and behind the ground is probed for the slope. With both 0 the rider stays level.
  float headOffSet = 0.f;
  float tailOffSet = 0.f;
  /// The move speed at which its run plays at speed 1.
  float stepSpeed = 0.f;
  /// The seat: the name of a node, a point in that node's space, and the node once it is found.
  std::string mountPoint;
  Vector3 mountPos;
  Ref<Engine::Node> mountTramfrom;
  /// Whether it has been hung under a rider.
  bool isMount = false;
  Ref<Engine::Animator> animator;
  LoadMountCallBack loadMountCallBack;

 private:
  bool CanAnimate() const;
  void StartAnimator();
  /// Leaves the body fit for its next user.
  void ForgetBody();

  /// Points that were asked for, missing ones too.
  std::map<std::string, Ref<Engine::Node>> dic_mpTransform;
  std::string curAniName;
  float curAniSpeed = 0.f;  ///< 0 takes the animator's own
  float m_ownAnimatorSpeed = 1.f;
};

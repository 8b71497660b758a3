#pragma once

#include <limits>

#include "base/math/geometry.h"
#include "logic/object/creature_object.h"
#include "world/objects/logical_class.h"

namespace Engine {
class BoxCollider;
class Collider;
}  // namespace Engine

/// A creature that the game knows by ids. It has a head point, above which names and bars are drawn, and can wait its
/// turn to load its model. `Release` forgets everything that one use has set, actions included.
class SceneObject : public CreatureObject {
 public:
  NATIVE static constexpr float kHeadHeightNotSet = std::numeric_limits<float>::max();
  NATIVE static constexpr float kNoHeightCap = std::numeric_limits<float>::lowest();
  static constexpr std::string_view FightChanged = "FightChanged";

  SceneObject();

  /// Called once the ids and `ModelPath` are set. With `isToReady`, loads wait for `StartLoad` from now on.
  virtual void PostCreate(bool isToReady);
  void Release() override;
  void AddModelMaterialComponent() override;
  void LoadModel(const std::string& resPath) override;
  void StartLoad();
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  void SetScale(const Vector3& vNewScale) override;

  void SetID(int iTableID, uint64_t iUniquely);
  PROPERTY int TableID() const { return m_iTableID; }
  void set_TableID(int id) { m_iTableID = id; }
  /// The server's id; 0 for an object that it does not know.
  PROPERTY uint64_t UniquelyID() const { return m_iUniquely; }
  void set_UniquelyID(uint64_t id) { m_iUniquely = id; }
  PROPERTY uint64_t ClientGUID() const { return m_iClientGUID; }
  void set_ClientGUID(uint64_t id) { m_iClientGUID = id; }
  /// Whether a load is waiting.
  PROPERTY bool isStartLoad() const { return _isStartLoad; }
  void set_isStartLoad(bool waiting) { _isStartLoad = waiting; }
  /// A change posts "FightChanged".
  PROPERTY bool IsFight() const { return m_isFight; }
  void set_IsFight(bool fighting);
  PROPERTY bool IsCanPlayIdle() const { return m_canPlayIdle; }
  void set_IsCanPlayIdle(bool allowed) { m_canPlayIdle = allowed; }

  // ----- The head

  /// The name of the head point, a node of the body.
  PROPERTY const std::string& HpMpName() const { return m_HpName; }
  void set_HpMpName(const std::string& name);
  PROPERTY const Ref<Engine::Node>& HpTransform() const { return m_hpTransform; }
  void set_HpTransform(const Ref<Engine::Node>& node) { m_hpTransform = node; }
  /// A head height that overrides the model's; the largest float when there is none.
  PROPERTY float HeadToFootDistance() const { return m_fHeadToFootDistance; }
  void set_HeadToFootDistance(float height) { SetHeadToFootDistance(height); }
  virtual void SetHeadToFootDistance(float height);
  /// Measures `HpPointDif` again.
  void RefershHpPointPos();
  Vector3 GetHpPointPos() const;
  /// The height that was set, else the head point's, else the box collider's.
  float CalcHeadHeight(float maxHeight);
  /// The forms that end in 2 stop at `f_MaxHeadHeight`. `bSmooth` has no effect.
  Vector3 GetHeadPosition(bool bSmooth);
  Vector3 GetHeadPosition2(bool bSmooth);
  Vector3 GetHeadPositionByBoxClider();
  Vector3 GetHeadPositionByBoxClider2();
  /// Asks for the memory that the head's place is worked out from, ahead of a pass over many objects.
  NATIVE void AskForHead() const;

  // ----- The body's box collider

  float GetBoxCliderHeight();
  PROPERTY Vector3 BoxColliderSize() const;
  /// Around every renderer below it, in the world.
  static Bounds CalcRenderBounds(const Ref<Engine::Node>& gameObject);
  /// Gives a body without one a box of its full height, but of half its width and depth. The body takes the object's
  /// layer, since only renderers get it on arrival and a box on another layer could not be picked.
  void AutoAddCollider();
  void ResetColliderSize();

  // ----- For scripts that want no vector made

  float GetPosX() const;
  float GetPosY() const;
  float GetPosZ() const;
  void GetPositionXYZ(OUT float& x, OUT float& y, OUT float& z) const;
  float GetForwardX() const;
  float GetForwardY() const;
  float GetForwardZ() const;
  void GetForwardXYZ(OUT float& x, OUT float& y, OUT float& z) const;

  std::string ModelPath;
  /// `MaterialController` keeps these two.
  float fHighLightRate = 1.f;
  float fAlpha = 1.f;
  /// Kept for scripts.
  bool SceneVisible = true;
  /// The move speed at which its move clip plays at speed 1; 0 leaves the clip's speed alone.
  float StepSpeed = 0.f;
  float f_MaxHeadHeight = kDefaultMaxHeadHeight;
  /// Its own height less that of the head point, so usually negative.
  float HpPointDif = 0.f;

 protected:
  /// `PostCreate` for the kinds that the registry makes: asks for `ModelPath`, and reports an empty one.
  void RequestModel(bool isToReady, std::string_view kind);
  /// For a collider that was added to the body: it is destroyed before the body goes to somebody else.
  void OwnCollider(const Ref<Engine::Collider>& collider);

 private:
  static constexpr float kDefaultMaxHeadHeight = 3.5f;

  Ref<Engine::BoxCollider> BodyBox() const;
  bool MayHaveCollider() const;
  void DestroyOwnColliders();
  void FindHeadPoint();
  Vector3 Raised(float height) const;
  Vector3 HeadPositionForBox(float height);
  void ResetFields();

  uint64_t m_iUniquely = 0;
  uint64_t m_iClientGUID = 0;
  int m_iTableID = 0;
  std::string m_HpName;
  Ref<Engine::Node> m_hpTransform;
  float m_fHeadToFootDistance = kHeadHeightNotSet;
  /// What was read from the box collider; zero until then.
  float boxHeight = 0.f;
  mutable Vector3 boxColliderSize;
  std::vector<Ref<Engine::Collider>> m_ownColliders;
  bool m_isFight = false;
  bool m_canPlayIdle = false;
  bool _isReadyLoad = false;
  bool _isStartLoad = false;
};

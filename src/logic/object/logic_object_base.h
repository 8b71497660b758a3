#pragma once

#include "logic/model/model_object.h"

/// A model object with a place in the world. It keeps its own pose and visibility and applies them to its render root,
/// so it can be moved before its body has loaded. Angles are degrees.
class LogicObjectBase : public ModelObject {
 public:
  void Init() override;
  void Release() override;
  void Destory() override;
  void Update() override;
  /// The path "###" means no model, and is ignored.
  void LoadModel(const std::string& resPath) override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;

  PROPERTY virtual std::string_view ClassType() const { return m_eClass; }
  /// The body's radius, which range tests add to distances.
  PROPERTY virtual float Volume() const { return m_fVolume; }
  virtual void set_Volume(float volume) { m_fVolume = volume; }
  PROPERTY virtual bool Visible() const { return m_bVisible; }
  virtual void set_Visible(bool visible);
  PROPERTY float FlyHeight() const { return m_flyHeight; }
  void set_FlyHeight(float height) { m_flyHeight = height; }
  /// While it is locked, `SetPosition` does nothing.
  PROPERTY bool IsLockPostion() const { return m_bIsLockPostion; }
  void set_IsLockPostion(bool locked) { m_bIsLockPostion = locked; }
  /// While it is locked, nothing turns the object.
  PROPERTY bool LockRotate() const { return m_bLockRotate; }
  void set_LockRotate(bool locked) { m_bLockRotate = locked; }

  Vector3 GetPosition() const { return m_vWorldPostion; }
  virtual void SetPosition(const Vector3& position);
  virtual void SetPositionXYZ(float x, float y, float z);
  Vector3 GetScale() const { return m_vWorldScale; }
  virtual void SetScale(const Vector3& scale);
  Vector3 GetRotation() const { return m_vWorldEuler; }
  virtual void SetRotation(const Vector3& angles);
  float GetYAngle() const { return m_vWorldEuler.y; }
  virtual void SetYAngle(float angle);

  Vector3 GetForward() const;
  /// The given y is ignored: the tilt comes from `SetForwardY`.
  void SetForward(const Vector3& forward);
  void SetForwardXYZ(float x, float y, float z);
  /// Tilts it. From up to down, or back, it is level until the next `Update`.
  void SetForwardY(float forwardY);

  /// These ignore height, and give -1 without an object.
  float GetDistanceSquare(const Ref<LogicObjectBase>& a) const;
  float GetDistance(const Ref<LogicObjectBase>& a) const;

  /// The body's offset under the render root.
  void SetMainBodyPos(const Vector3& position);
  void ReapplyMainBodyPos();

  /// For the hit flash.
  std::string DamageFilterShaderName;
  bool ShowDamageFilter = false;

 protected:
  /// A constant that each subclass's constructor sets: the kind under which its render root is pooled.
  std::string_view m_eClass = "LogicObject";
  Vector3 m_vWorldPostion;
  Vector3 m_vWorldScale = Vector3::one;
  Vector3 m_vWorldEuler;
  float m_fVolume = 0.f;
  float m_flyHeight = 0.f;
  bool m_bVisible = true;
  bool m_bLockRotate = false;

 private:
  void Face(const Vector3& direction);
  void ResetPlacement();

  Vector3 m_mainBodyPos;
  float m_vWorldForwardY = 0.f;
  bool m_bResetForward = false;
  bool m_bIsLockPostion = false;
  bool m_leavingWorld = false;
};

#pragma once

#include "base/math/color.h"
#include "logic/message/subscriptions.h"
#include "logic/object/logic_object_base.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Logic::Component {
class MaterialCtlData;
}

class DamageFilterData;

using DamageFilterComplete = Delegate<void(const Ref<DamageFilterData>& data)>;

/// One object's hit flash. A subclass is a way of showing it.
class DamageFilterData : public Object {
 public:
  /// Called in each update after its time is over.
  static inline DamageFilterComplete m_OnComplete;

  /// Empty once the object is released.
  PROPERTY Ref<LogicObjectBase> Lo() const { return m_Lo.Lock(); }
  void set_Lo(const Ref<LogicObjectBase>& lo);

  /// `init` is false when it restarts a running flash. With `isCross` the intensity fades out.
  void SetData(float startTime, float duration, const Color& color, float power, float intensity, bool isCross,
               bool init);
  void Update();

  virtual void OnSelfRelease(const Any& value, const Any& attachParam);
  virtual void OnMainBodyReplace(const Any& value, const Any& attachParam);
  void OnClearOrignalMatData(const Any& value, const Any& attachParam);
  virtual void SetBaseProperty(bool init, const Color& color, float power, float intensity);
  virtual void SetIntensity(float intensity);
  /// Takes the flash off the object.
  virtual void Restore();
  virtual void ResetData();
  /// Restores, resets and goes back to its pool.
  virtual void RecoverySelf();

 private:
  Lease<LogicObjectBase> m_Lo;
  float m_StartTime = 0.f;
  float m_Duration = 0.f;
  float m_Intensity = 0.f;
  bool m_IsCross = false;
  Subscriptions m_subscriptions;
};

/// Lights the rim of the object's own skinned materials, through property blocks. It never fades.
class DamageFilterTextureData final : public DamageFilterData {
 public:
  static Ref<DamageFilterTextureData> GetData(const Ref<LogicObjectBase>& lo);
  static void Recovery(const Ref<DamageFilterTextureData>& o);
  static void ClearPool();

  void SetBaseProperty(bool init, const Color& color, float power, float intensity) override;
  void Restore() override;
  void RecoverySelf() override;

 private:
  struct Slot {
    Ref<Engine::Renderer> renderer;
    int index;
  };

  /// Remembered, since a part may be switched off or taken away before the flash ends.
  std::vector<Slot> m_litSlots;
};

/// Draws the object once more, with a copy of the damage material.
class DamageFilterMaterialData final : public DamageFilterData {
 public:
  using LoadDamageMaterialCallBack = Delegate<Ref<Engine::Material>()>;
  static inline LoadDamageMaterialCallBack LoadDamageMaterial;

  static Ref<DamageFilterMaterialData> GetData(const Ref<LogicObjectBase>& lo);
  static void Recovery(const Ref<DamageFilterMaterialData>& o);
  static void ClearPool();

  void OnSelfRelease(const Any& value, const Any& attachParam) override;
  void SetBaseProperty(bool init, const Color& color, float power, float intensity) override;
  void SetIntensity(float intensity) override;
  void ResetData() override;
  void RecoverySelf() override;

 private:
  void RemoveMaterial();

  Ref<Engine::Material> m_Material;
  std::vector<Lease<Logic::Component::MaterialCtlData>> mcds;
  Lease<Logic::Component::ModelMaterialComponent> m_Mmc;
};

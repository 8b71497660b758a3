#pragma once

#include "logic/model/model_object.h"

namespace Effect {

using EffectEndCallback = Delegate<void(const Any& value)>;

class EffectData final : public Object {
 public:
  void Reset();

  /// Called once, with `CallBackParam`, when the duration runs out.
  EffectEndCallback EffectEndCallBack;
  Any CallBackParam;
  /// In seconds. A negative one never runs out.
  float fDuration = 0.f;
  float fBeginTime = 0.f;
  bool bIsVisible = true;
};

/// An effect asset shown at a place in the world. `EffectController` starts and pools these, so keep one in a `Lease`.
class EffectObject final : public ModelObject {
 public:
  /// Starts one use, and asks for the asset of that name.
  void InitEffect(const std::string& name);
  void Update() override;
  /// Calls back, then releases.
  void End();
  /// Never calls back.
  void Release() override;
  void Destory() override;

  /// A timed effect whose asset comes half a second late stays hidden: its moment has passed.
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  void OnAttachRelease(const Any& value, const Any& attachParam) override;

  PROPERTY EffectData& Data() const { return *m_data; }
  PROPERTY float Duration() const { return m_data->fDuration; }
  void set_Duration(float seconds) { m_data->fDuration = seconds; }
  PROPERTY bool Visible() const { return m_data->bIsVisible; }
  void set_Visible(bool visible);
  /// Applies its own flag and the controller's switch.
  void RefreshVisible();
  /// Reaches renderers of every kind.
  void set_Layer(int layer) override;

  /// Without a render root these read as zero and cannot be set. A `Forward` shorter than 0.1 is ignored.
  PROPERTY Vector3 Position() const;
  void set_Position(const Vector3& position);
  PROPERTY Vector3 Forward() const;
  void set_Forward(const Vector3& forward);
  void GetPositionXYZ(OUT float& x, OUT float& y, OUT float& z) const;
  void SetPositionXYZ(float x, float y, float z);
  void GetForwardXYZ(OUT float& x, OUT float& y, OUT float& z) const;
  /// Takes a direction of any length.
  void SetForwardXYZ(float x, float y, float z);

 private:
  void HideAndDetach();

  const Ref<EffectData> m_data = New<EffectData>();
};

}  // namespace Effect

using Effect::EffectObject;

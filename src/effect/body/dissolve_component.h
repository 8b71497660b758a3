#pragma once

#include "logic/material/model_material_component.h"
#include "resource/load/asyn_load_object.h"

namespace Logic::Component {

/// Eats its owner's body away, or builds it up, along a noise texture and behind a glowing border. Amount 0 is whole
/// and 1 is gone. The body stays as the run left it until `Recover`, or until it is replaced or released.
class DissolveComponent final : public PooledComponent<DissolveComponent>, public IAsynLoadObject {
 public:
  using LoadNosieTxtFun = Delegate<Ref<Engine::Texture>(const std::string& path, const Ref<DissolveComponent>& c)>;

  static constexpr std::string_view CompName = "Dissolve";
  /// Gives the texture at once, or else calls `AsyncLoadNotify` when it has it.
  static inline LoadNosieTxtFun m_loadNosieFun;

  void Added() override;
  void Update() override;
  void Removed() override;

  /// The noise is `noiseTxt`, or else is loaded by its path. `disTxt_ST` is its tiling and offset, all zero for the
  /// material's own. `amountOffset` is the border's width, and `colorAnimate` does nothing. With `autoRecovery` a run
  /// that ends at 0 or 1 recovers. Until then a further start keeps the first one's border and noise.
  void StartDissolve(const std::string& noiseTxtPath, const Ref<Engine::Texture>& noiseTxt, const Color& dissColor,
                     float fromAmount, float toAmount, float duringTime, float amountOffset,
                     const Vector4& colorAnimate, const Vector4& disTxt_ST, bool autoRecovery);
  /// The same with a packed colour.
  void StartDissolve(const std::string& noiseTxtPath, const Ref<Engine::Texture>& noiseTxt, uint32_t dissColor,
                     float fromAmount, float toAmount, float duringTime, float startAmount, const Vector4& colorAnimate,
                     const Vector4& disTxt_ST, bool autoRecovery);
  void StopDissolve();
  void Recover();
  void SetDissAmount(float amount);

  PROPERTY float CurAmount() const { return m_curAmount; }
  PROPERTY const Ref<Engine::Texture>& noiseTxt() const { return m_noiseTxt; }
  void set_noiseTxt(const Ref<Engine::Texture>& texture);

  bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject) override;
  void AsyncLoadError(const std::string& strFileName, const Any& attachObject,
                      const std::string& strErrorInfo) override;
  void OnSelfRelease(const Any& value, const Any& attachParam);
  void OnMainBodyReplace(const Any& value, const Any& attachParam);

 private:
  void CreateDissolveData();
  void SetNosieTxt();

  Subscriptions m_subscriptions;
  Ref<ModelMaterialComponent::MaterialTable> m_OData;
  bool m_IsStart = false;
  bool m_isDissolve = false;  ///< the materials are prepared
  bool m_isSetNosieTxt = false;
  bool m_autoRecovery = false;
  float m_curAmount = 0.f;
  float m_fromAmount = 0.f;
  float m_toAmount = 0.f;
  float m_startTime = 0.f;
  float m_duringTime = 0.f;
  float m_amountOffset = 0.f;
  Color m_dissColor = Color::white;
  std::string m_noiseTxtPath;
  Ref<Engine::Texture> m_noiseTxt;
  Vector4 m_noiseTxt_tf;
};

}  // namespace Logic::Component

using Logic::Component::DissolveComponent;

#pragma once

#include <optional>

#include "logic/material/model_material_component.h"
#include "logic/object/logic_object_base.h"
#include "resource/load/asyn_load_object.h"

class BuffTextureObject;

using BuffTextureComplete = Delegate<void(const Ref<BuffTextureObject>& data)>;

/// A buff's look on a creature: a cover texture and colour, and numbers that ease from one value to another. It writes
/// into the creature's own materials, and takes everything back at its end. `BuffTextureController` pools these.
class BuffTextureObject final : public Object, public IAsynLoadObject {
 public:
  using LoadTextureCallBack = Delegate<Ref<Object>(const std::string& name, const Ref<BuffTextureObject>& bmo)>;

  static inline BuffTextureComplete m_OnComplete;
  /// Gives the texture at once, or else calls `AsyncLoadNotify` when it has it.
  static inline LoadTextureCallBack LoadFunc;

  /// A negative duration is not endless: like 0, it ends at the first update.
  void SetData(LogicObjectBase& lo, const std::string& texturePath, const Vector2& textureScale, const Color& color,
               float duration);
  /// Both texts read "name:number|name:number". A name with no start value eases from wherever it stands. Beyond the
  /// start values, nothing is written before the texture has come. `tweenType` is an `EEaseType`.
  void DataTweenFormTo(std::string_view dataFromStr, std::string_view dataToStr, float time, int tweenType);
  void Update();
  /// Takes its look back and reports its end.
  void Complete();
  /// Takes its look back and readies it for the pool.
  void Free();

  /// These three write once, as soon as there is something to write and materials to write it to.
  void SetTexture();
  void SetColor();
  void SetInitProPerty();
  void ClearTexture();
  /// Gives each tweened number the value that it had before: one value for all materials.
  void ResetProperty();

  void OnSelfRelease(const Any& value, const Any& attachParam);
  void OnMainBodyAttached(const Any& value, const Any& attachParam);
  void OnRecoverSelfMaterial(const Any& value, const Any& attachParam);
  /// Keeps a copy of the texture that it is waiting for, and refuses any other.
  bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, const Any& iParameter) override;
  void AsyncLoadError(const std::string& strFileName, const Any& attachObject,
                      const std::string& strErrorInfo) override;

  PROPERTY Ref<LogicObjectBase> Lo() const { return m_Lo.Lock(); }
  /// From `SetData` to `Free`.
  PROPERTY bool IsLive() const { return m_isLive; }

 private:
  friend class BuffTextureController;

  struct Number {
    int id;
    float value;
  };
  using Numbers = std::vector<Number>;

  NATIVE static void Parse(std::string_view text, Numbers& numbers);
  NATIVE static std::optional<float> Find(const Numbers& numbers, int id);

  bool HasMaterials() const;
  void Cover(const Ref<Engine::Material>& material) const;
  void RecordOriginal(int id);
  void WriteTween();
  /// Writes again what it had written, after another overlay of its creature has taken its own look back.
  void Reapply();

  Lease<LogicObjectBase> m_Lo;
  Subscriptions m_subscriptions;
  Ref<ModelMaterialComponent::MaterialTable> m_MatDatas;
  float m_fBeginTime = 0.f;
  float m_During = 0.f;
  bool m_isLive = false;

  Color m_Color;
  std::string m_texturePath;
  Ref<Engine::Texture> m_Texture;
  Vector2 m_TextureScale;
  bool m_ownsTexture = false;
  bool m_IsSetColor = false;
  bool m_IsSetTexture = false;
  bool m_IsSetInitProperty = false;

  Numbers m_OrginalDataDic;
  Numbers m_FromDataDic;
  Numbers m_ToDataDic;
  float m_DataTweenDuration = 0.f;
  float m_DataTweenBeginTime = 0.f;
  int m_tweenType = 0;
  float m_dataTweenPassRate = 0.f;
  float m_tempRate = -1.f;  ///< the rate last written; -1 forces the next write
};

#pragma once

#include "logic/component/component_object.h"
#include "logic/model/model_data.h"

namespace Logic::Component {
class ModelMaterialComponent;
class ModleLayerComponent;
}  // namespace Logic::Component

namespace Logic::Mono {

class ModelObjectState {
 public:
  /// New, or dropped by its pool.
  static constexpr std::string_view None = "None";
  static constexpr std::string_view Running = "Running";
  /// Released, and fit for reuse.
  static constexpr std::string_view Destory = "Destory";
};

/// The pooled object behind everything in the world: a render root, which its subclass takes from `GameObjectPool` and
/// keeps from use to use, and a main body that is loaded for each use.
///
/// One use runs from `Init` to `Release`. The pool then calls `Recycle` if it keeps the object, or else `Destory`.
class ModelObject : public ComponentObject {
 public:
  virtual void Init();
  /// Gives the body back, and releases whatever is attached. Does nothing unless it is running.
  void Release() override;
  void Destory() override;
  /// Only checks that it was released.
  virtual void Recycle();

  /// One of `ModelObjectState`.
  PROPERTY std::string_view State() const { return m_State; }
  /// A change that is out of order is reported, and made all the same.
  void SetState(std::string_view state);
  NATIVE bool IsRunning() const { return m_State == ModelObjectState::Running; }

  PROPERTY virtual std::string Name() const;
  virtual void set_Name(const std::string& name);
  /// -1 when not set. Setting it reaches the render root, the body and the meshes that cast shadows.
  PROPERTY virtual int Layer() const;
  virtual void set_Layer(int layer);
  /// With `all`, it reaches every renderer.
  virtual void SetLayer(int layer, bool all);

  PROPERTY const Ref<Engine::Node>& RenderGameObject() const { return m_RenderObject; }
  PROPERTY const Ref<Engine::Node>& MainBody() const { return m_MainBody; }
  PROPERTY ModelData& MData() const { return *m_modelData; }
  /// Added on first use.
  PROPERTY Ref<Component::ModelMaterialComponent> ModelMaterialComp();
  virtual void AddModelMaterialComponent();

  /// Asks for a body in place of the present one, and withdraws any other request. It may arrive inside this call.
  virtual void LoadModel(const std::string& resPath);
  /// Attaches a node and announces it. False for anything else.
  virtual bool OnLoadSuccess(const Ref<Object>& resObj);
  /// Ends the pending request, so overrides call it too.
  virtual void OnLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);
  /// Makes it the main body, and gives back the one it replaces. Subclasses go on to hang it under the render root.
  virtual void SetAttachGameObject(const Ref<Engine::Node>& go);

  /// Ties `mo` to this object: it hears of a change of body, and is released with it.
  void AttachFrom(ModelObject& mo);
  void RemoveAttach(ModelObject& mo);
  virtual void OnAttachMainBodyReplace(const Any& value, const Any& attachParam);
  virtual void OnAttachRelease(const Any& value, const Any& attachParam);

  /// The object that this one is tied to.
  Weak<ModelObject> BindMain;

 protected:
  /// Marks the body as loaded and attaches it at its own scale.
  void AttachLoadedBody(const Ref<Engine::Node>& body);
  /// Posts "MainBodyAttached" and "MainBodyAttached2".
  void AnnounceBody();
  /// Reports an arrival that was not expected.
  void CheckArrival(bool expected);
  /// Room for names and paths of that length in the object's texts and its render root's name, for a pooled object
  /// that plays one resource after another.
  void ReserveNames(size_t length);
  /// Hangs the body under the render root, unturned, if there are both.
  void HangBodyUnderRoot(const Vector3& localPosition);
  /// For `Destory`: hands the render root to `GameObjectPool`.
  void GiveBackRenderRoot(std::string_view type);

  const Ref<ModelData> m_modelData = New<ModelData>();
  Ref<Engine::Node> m_RenderObject;
  Ref<Engine::Node> m_MainBody;
  Lease<Component::ModelMaterialComponent> m_Mmc;

 private:
  void CancelRequest();
  void GiveBackReplacedBody();
  void DetachBody();

  std::string_view m_State = ModelObjectState::None;
  Lease<Component::ModleLayerComponent> modleLayerCom;
  bool m_releasing = false;
};

}  // namespace Logic::Mono

using Logic::Mono::ModelObject;
using Logic::Mono::ModelObjectState;

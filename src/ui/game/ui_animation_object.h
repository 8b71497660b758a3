#pragma once

#include <string>
#include <vector>

#include "base/any.h"
#include "base/delegate.h"
#include "core/core_singleton.h"
#include "world/objects/scene_object.h"

class RoleObject;

/// A model shown inside the UI: an animated scene object of the class "UIObject", loaded, animated and released as
/// the world's are, but drawn on the layer that only the UI's model cameras see. Its position is a local position
/// under the UI node it is put under. It may depict a world role and carry a light holder of its own.
///
/// It is hidden while its model loads. When the model arrives, the creation callback runs once with its parameter and
/// this object; the model then shows on the UI's model layer, unless the callback released it. Operations on the
/// render object do nothing without one.
class UIAnimationObject : public SceneObject {
 public:
  /// (parameter, object), once the model is attached.
  using CreateUIAnimationCallBack = Delegate<void(const Any&, const Ref<UIAnimationObject>&)>;

  UIAnimationObject();

  /// Moves it to the roles' layer, releases it as a scene object, and lets go of the role, the callback and its
  /// parameter; the light holder is destroyed at once. Nothing when it is not running.
  void Release() override;
  /// The scene object's update, after which a change of position is no longer new.
  void Update() override;
  /// The layer last applied, -1 before any.
  PROPERTY int Layer() const override;
  /// Sets the layer of every renderer's node below the render object, inactive ones included.
  void set_Layer(int layer) override;
  /// Takes an actor's animation component, then starts as a creature does.
  void Init() override;
  /// The scene object's attach; then the stored callback, once, when there is a render object; then, unless the
  /// callback released the object, shows it on the UI's model layer.
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  /// Stores the point as a local position under the UI parent; the same point again (within the engine's tolerance)
  /// does nothing.
  void SetPosition(const Vector3& position) override;
  /// Moves the render object under `parent`, then puts it at the stored position there.
  virtual void SetRenderObjParent(const Ref<Engine::Node>& parent);

  /// Created, empty, on first read.
  PROPERTY Ref<Engine::Node> UIModelLight();
  void set_UIModelLight(const Ref<Engine::Node>& light);
  /// Sets the role, and the callback when one is given (and its parameter when that is given too), hides the object
  /// and loads the model at once.
  void PostCreate(const Ref<RoleObject>& role, const std::string& modelPath,
                  const CreateUIAnimationCallBack& callback = {}, const Any& parem = {});
  /// As `Layer`.
  void SetLayer(int layer);
  void SetAttachRole(const Ref<RoleObject>& role);
  /// Turns the render object on or off.
  void SetActivety(bool active);
  /// Puts every skinned mesh below the render object, inactive ones included, at sorting order 0.
  void ResetOrder();
  /// Marks that the model wants no reflection; kept for scripts.
  void CloseRefreleProbe();
  Vector3 GetObjPosition() const;
  /// Whether the position changed since the last update.
  NATIVE bool needChangePos() const { return m_needChangePos; }

  std::string m_ModelPath;
  CreateUIAnimationCallBack m_CreateUIAnimationCallBack;
  Any m_CreateUIAnimationCallBackParem;

 private:
  Weak<RoleObject> m_AttachRole;
  Ref<Engine::Node> m_UIModelLight;
  bool m_bCloseReflection = false;
  int m_Layer = -1;
  bool m_needChangePos = false;
};

/// Makes the UI's models by model path, updates them once a frame and destroys those that were released: a released
/// model gets no update from the next frame on and is destroyed in the one after. Made on first use by scripts.
class UIAnimationObjMgr final : public CoreSingleton<UIAnimationObjMgr> {
 public:
  /// Whether new models go back to the instantiation pool when released.
  PROPERTY bool CanPool() const { return m_CanPool; }
  void set_CanPool(bool value) { m_CanPool = value; }
  /// Whether new models are made at once rather than in their turn.
  PROPERTY bool CreateImmd() const { return m_CreateImmd; }
  void set_CreateImmd(bool value) { m_CreateImmd = value; }

  /// A new, hidden model that starts loading. Any `noPool` value but none keeps it out of the pool. The callback runs
  /// when the model is attached, which may be before this returns.
  Ref<UIAnimationObject> CreateObjectByPath(const std::string& modelPath,
                                            const UIAnimationObject::CreateUIAnimationCallBack& callback = {},
                                            const Any& parem = {}, const Any& noPool = {});
  /// Releases it; it stays listed until the update finds it released.
  void RemoveObject(const Ref<UIAnimationObject>& obj);
  /// The live models, oldest first.
  NATIVE const std::vector<Ref<UIAnimationObject>>& objects() const { return m_list; }

  /// Destroys those found released in the previous frame, then updates the running ones and files the released.
  void Update();

 private:
  friend CoreSingleton;
  UIAnimationObjMgr();

  bool m_CanPool = false;
  bool m_CreateImmd = false;
  std::vector<Ref<UIAnimationObject>> m_list;
  std::vector<Ref<UIAnimationObject>> m_removes;
};

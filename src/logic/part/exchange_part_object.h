#pragma once

#include "logic/model/model_object.h"

namespace Engine {
class ClipPlayer;
}

namespace Part {

class ExchangePartObject;

using LoadPartCallBack = Delegate<void(ExchangePartObject& partInfo)>;

/// A piece of equipment with a model of its own.
class ExchangePartObject final : public ModelObject {
 public:
  static constexpr std::string_view kNodeType = "PartObject";

  void Release() override;
  void Destory() override;

  /// Only notes the path: `ExchangePartController` starts the load when there is room in a frame.
  void LoadModel(const std::string& path) override;
  void StartLoad();
  /// Whether a load is waiting for that.
  PROPERTY bool runLoad() const { return m_runLoad; }
  void set_runLoad(bool waiting) { m_runLoad = waiting; }

  bool OnLoadSuccess(const Ref<Object>& resObj) override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  /// Takes it off the wearer's old body. It is bound again when the new one arrives.
  void OnAttachMainBodyReplace(const Any& value, const Any& attachParam) override;
  /// Puts the whole body on the layer of characters.
  void ResetMainBodyLayer();

  /// Depth first, the node itself included, no deeper than level 4.
  Ref<Engine::Node> FindChildTransform(const Ref<Engine::Node>& transform, std::string_view name, int level) const;

  std::string partName;
  /// Of its body, if that has one.
  Ref<Engine::ClipPlayer> ani;
  std::string mountID;
  /// Applied when a body is attached.
  float scale = 1.f;
  /// Whether it is put at the wearer's clip when fitted, and follows the wearer's speed.
  bool isMatchMain = false;
  /// Whether it has been fitted to the wearer's present body.
  bool isSetSucc = false;
  /// Called after each load.
  LoadPartCallBack loadPartCallBack;
  std::string resPath;

 private:
  bool m_runLoad = false;
};

}  // namespace Part

using Part::ExchangePartObject;

#pragma once

#include "logic/message/subscriptions.h"
#include "logic/model/model_object.h"

namespace Engine {
class Renderer;
}

namespace Logic::Component {

/// Gives a model object's layer to its render root, its body and its renderers, also to those of a later body.
class ModleLayerComponent final : public PooledComponent<ModleLayerComponent> {
 public:
  static constexpr std::string_view CompName = "ModleLayer";

  void Added() override;
  void Removed() override;

  /// Without `all`, only meshes that cast shadows follow. A negative layer changes nothing but that choice.
  void SetLayer(int layer, bool all);
  void OnMainBodyAttached(const Any& value, const Any& attachParam);
  /// Finds the body's renderers, inactive ones included.
  void ReSetRandersObj();
  /// Gives those the owner's layer.
  void RefreshLayer();

 private:
  void ForgetRenderers(const Any& value, const Any& attachParam);

  Weak<ModelObject> m_mo;
  /// Weak links, which the body's renderers outlive or not: forgetting them as the body goes touches none of them.
  std::vector<Weak<Engine::Renderer>> m_RendersObj;
  bool refreshAll = false;
  Subscriptions m_subscriptions;
};

}  // namespace Logic::Component

using Logic::Component::ModleLayerComponent;

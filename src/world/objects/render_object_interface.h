#pragma once

#include <optional>

#include "base/math/geometry.h"
#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Material;
class Node;
}  // namespace Engine

/// Questions about, and changes to, all the renderers below a node. A missing node gives false, or is ignored.
class RenderObjectInterface final : public CoreSingleton<RenderObjectInterface> {
 public:
  /// Notes what the main camera sees now, for `IsVisible`. Both throw when they have nothing to go by.
  void InitFrustumPlanes();
  bool IsVisible(const Ref<Engine::Node>& gameObject) const;
  /// Whether the main camera has the point in front of it and inside its picture.
  bool IsInView(const Vector3& worldPos) const;

  void SetVisible(const Ref<Engine::Node>& gameObject, bool bVisible);
  /// In every slot, and shared.
  void ReplaceMaterial(const Ref<Engine::Node>& gameObject, const Ref<Engine::Material>& material);
  /// Whether `compareObject` is `rawObject` or lies below it.
  bool IsChildGameObject(const Ref<Engine::Node>& rawObject, const Ref<Engine::Node>& compareObject) const;

 private:
  std::optional<Engine::Frustum> m_CameraPlanes;
};

#pragma once

#include "engine/render/material/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class BlobBatch;

/// A soft dark spot on the ground below its node.
class BlobShadow : public Component {
 public:
  /// The layers of the colliders that it can lie on.
  STORED int groundMask = Layers::EveryMask;
  /// Stays where it first found ground.
  STORED bool isStatic = false;
  /// Across, at a node scale of 1.
  STORED float size = 1.6f;
  /// It fades as the node rises, and is gone at this height.
  STORED float fadeHeight = 6.f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BlobBatch;

  void OnLateUpdate() override;

  Vector3 m_center;
  Vector3 m_normal;
  float m_strength = 0.f;  ///< 0 without ground
};

/// What all blob shadows share. They are drawn together, in one call.
class BlobShadows {
 public:
  BlobShadows() = delete;

  PROPERTY static bool enabled();
  static void set_enabled(bool value);
  /// None is the built-in one.
  PROPERTY static Ref<Material> material();
  static void set_material(const Ref<Material>& value);
  /// Its alpha is the spot's shape. None is the material's own.
  PROPERTY static Ref<Texture> texture();
  static void set_texture(const Ref<Texture>& value);
};

}  // namespace Engine

#pragma once

#include "engine/render/renderer/renderer.h"

namespace Engine {

/// Draws a mesh bent by bones, on the GPU. The bones alone place it; its own node counts only for a mesh without skin
/// data and for vertices whose bone is missing. Its bounds follow the pose.
class SkinnedMeshRenderer : public Renderer {
 public:
  PROPERTY const Ref<Mesh>& sharedMesh() const { return m_mesh; }
  void set_sharedMesh(const Ref<Mesh>& mesh) { m_mesh = mesh; }
  /// One for each of the mesh's bind poses.
  PROPERTY std::vector<Ref<Node>> bones() const;
  void set_bones(const std::vector<Ref<Node>>& bones);

  Bounds bounds() override;

 protected:
  Geometry PrepareGeometry(RenderView& view) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HoldBones();
  const Node* FindBone(size_t index) const;

  STORED Ref<Mesh> m_mesh;
  /// Weak, since a bone may own this component.
  STORED std::vector<Weak<Node>> m_bones;
  /// The same while it is on, for speed.
  std::vector<Ref<Node>> m_heldBones;
};

}  // namespace Engine

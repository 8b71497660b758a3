#pragma once

#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/draw_call.h"
#include "engine/scene/component.h"

namespace Engine {

class RendererHook;
class RenderView;

enum class ShadowCastingMode { Off = 0, On = 1, ShadowsOnly = 3 };

/// Something that cameras draw. A kind of renderer gives its bounds and its geometry; one that overrides `OnEnable`,
/// `OnDisable` or `OnDestroy` calls these too.
///
/// Material i draws sub-mesh i. Further materials draw the last sub-mesh again, and empty slots are skipped.
class Renderer : public Component {
 public:
  /// In world space.
  PROPERTY virtual Bounds bounds() = 0;
  /// Whether a camera drew it, or its shadow, in this frame or the last.
  PROPERTY bool isVisible() const { return m_isVisible; }

  /// The materials as they are, which other renderers may use too. The singular forms mean the first slot.
  PROPERTY const std::vector<Ref<Material>>& sharedMaterials() const { return m_materials; }
  void set_sharedMaterials(const std::vector<Ref<Material>>& materials) { m_materials = materials; }
  PROPERTY Ref<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
  void set_sharedMaterial(const Ref<Material>& material);
  /// Its own materials. Reading first replaces each shared one with a copy; what is written counts as its own.
  PROPERTY const std::vector<Ref<Material>>& materials();
  void set_materials(const std::vector<Ref<Material>>& materials);
  PROPERTY Ref<Material> material();
  void set_material(const Ref<Material>& material);

  /// Copies the block for one slot, or with -1 for every slot that has none of its own. None removes it.
  void SetPropertyBlock(const Ref<MaterialPropertyBlock>& block, int slot = -1);
  /// Fills `block` with a copy; empties it when there is none.
  void GetPropertyBlock(MaterialPropertyBlock& block, int slot = -1) const;
  bool HasPropertyBlock() const;

  PROPERTY ShadowCastingMode shadowCastingMode() const { return m_shadowCastingMode; }
  void set_shadowCastingMode(ShadowCastingMode value) { m_shadowCastingMode = value; }
  PROPERTY bool receiveShadows() const { return m_receiveShadows; }
  void set_receiveShadows(bool value) { m_receiveShadows = value; }
  /// Into the lightmaps of its scene, or of the active one when it has none; -1 is none.
  PROPERTY int lightmapIndex() const { return m_lightmapIndex; }
  void set_lightmapIndex(int value) { m_lightmapIndex = value; }
  PROPERTY const Vector4& lightmapScaleOffset() const { return m_lightmapScaleOffset; }
  void set_lightmapScaleOffset(const Vector4& value) { m_lightmapScaleOffset = value; }
  /// Among transparent draws a higher layer is drawn later, and within it a higher order.
  PROPERTY int sortingLayerID() const { return m_sortingLayerID; }
  void set_sortingLayerID(int value) { m_sortingLayerID = value; }
  PROPERTY int sortingOrder() const { return m_sortingOrder; }
  void set_sortingOrder(int value) { m_sortingOrder = value; }

 protected:
  struct Geometry {
    /// Null draws nothing.
    Mesh* mesh = nullptr;
    Matrix4x4 matrix;
    std::span<const Vector4> boneRows;
    /// When `mesh` is a static batch: where each of the renderer's own sub-meshes is in it.
    std::span<const int> batchedSubMeshes;
  };

  Renderer();

  /// Asked right before a view draws it, after every hook has run, so it may refill a mesh to face this camera. It must
  /// not change the scene.
  virtual Geometry PrepareGeometry(RenderView& view) = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CameraRender;
  friend class CommandBuffer;
  friend class RenderPipeline;

  static const std::vector<Renderer*>& AllThatAreOn();
  /// Ends the visibility of those that no camera drew since the last call.
  static void RetireUnseen();

  void MakeOwn(Ref<Material>& material);
  void RecordOwn(const Ref<Material>& material);
  void Submit(RenderView& view, const Bounds& bounds);
  /// All of the draw for one slot but its material. False when the geometry has nothing for it.
  bool DescribeDraw(const Geometry& geometry, int slot, DrawCall& draw) const;
  void SetVisible(bool visible);
  /// Notes whether a camera drew it since visibility was last retired.
  void NoteSeen(bool seen);
  /// The next `RendererHook` of its node, from component `index` on.
  Ref<RendererHook> NextHook(size_t& index) const;
  /// Cheap while no component was attached to the node since it last looked. One taken off may leave it true.
  bool MayHaveHooks();

  STORED std::vector<Ref<Material>> m_materials;
  STORED ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
  STORED bool m_receiveShadows = true;
  STORED int m_lightmapIndex = -1;
  STORED Vector4 m_lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};
  STORED int m_sortingLayerID = 0;
  STORED int m_sortingOrder = 0;

  std::vector<Weak<Material>> m_ownMaterials;
  std::vector<PropertySheet> m_blocks;  ///< that of slot i is at i + 1
  size_t m_listIndex = 0;
  /// The node's count of attached components when its hooks were last looked for: one is attached with it, so 0 is
  /// never current.
  uint32_t m_componentsSeen = 0;
  bool m_mayHaveHooks = false;
  bool m_isVisible = false;
  /// The round of `RetireUnseen` in which a camera last drew it, or 0.
  uint32_t m_seenInRound = 0;
};

}  // namespace Engine

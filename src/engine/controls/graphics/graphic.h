#pragma once

#include "engine/controls/graphics/vertex_builder.h"
#include "engine/controls/layout/rect_transform.h"

namespace Engine {

class Canvas;
class Material;
class Texture;

/// Something that a canvas draws and pointers can hit; by itself, a plain rectangle. A node has at most one.
///
/// Setters call `SetVerticesDirty` or `SetMaterialDirty` at once, and an override of those may call setters again. The
/// mesh is rebuilt once a frame, just before the cameras.
class Graphic : public Control {
 public:
  /// Of the shader "UI/Default".
  PROPERTY static Ref<Material> defaultMaterial();

  /// Channels beyond 0..1 are kept, and clamped in the mesh.
  PROPERTY const Color& color() const { return m_color; }
  void set_color(const Color& value) { ChangeMesh(m_color, value); }
  /// Setting none goes back to the default. Its own "_MainTex" is not used, so one material serves every atlas.
  PROPERTY Ref<Material> material() const;
  void set_material(const Ref<Material>& value);
  /// None is plain white.
  PROPERTY virtual Ref<Texture> mainTexture() const { return nullptr; }
  /// Whether pointers hit its rectangle.
  STORED bool raycastTarget = true;

  /// Multiplies the colour when it is drawn, without a rebuild. Selectables show their state with it.
  PROPERTY const Color& tint() const { return m_tint; }
  void set_tint(const Color& value) { FadeTint(value, 0.f); }
  /// In real time, and at once while the graphic is off.
  void FadeTint(const Color& target, float seconds);

  /// The nearest one at or above it.
  PROPERTY Ref<Canvas> canvas() const;
  /// Its rectangle, in whole pixels when the canvas is pixel perfect.
  Rect GetPixelAdjustedRect() const;

  /// The size that its content asks for.
  PROPERTY virtual float preferredWidth() const { return 0.f; }
  PROPERTY virtual float preferredHeight() const { return 0.f; }
  /// Gives the rectangle the size of its picture, if it has one.
  virtual void SetNativeSize() {}

  virtual void SetVerticesDirty() { MarkDirty(kVertices); }
  virtual void SetMaterialDirty() { MarkDirty(kMaterial); }
  void SetAllDirty();

 protected:
  /// Fills the builder, which arrives empty.
  virtual void OnPopulateMesh(VertexBuilder& mesh);
  virtual bool SnapsToPixels() const { return false; }

  /// Overrides of these call the base: pointers lose track of the graphic otherwise.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  void OnParentChanged() override;
  void OnMoved() noexcept override;
  void DropReferences() override { m_built = {}; }

  /// For the setter of a field that the mesh depends on.
  template <class T>
  void ChangeMesh(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  /// Joins the anchors, then takes that size.
  void Resize(const Vector2& size);

 private:
  friend class CanvasBatcher;
  friend class CanvasSystem;
  friend class HitTargets;

  enum Dirt : uint8_t { kVertices = 1, kMaterial = 2 };

  /// Around its rectangle in the world, where pointers last measured it.
  struct HitBox {
    Vector3 min;
    Vector3 max;
    bool isStale = true;
  };

  /// What the last rebuild left for the canvas, which may run no override while it draws.
  struct Built {
    Ref<VertexBuilder> mesh;
    /// No two builds have the same.
    int64_t stamp = 0;
    Rect bounds;
    bool isVisible = false;
    Ref<Material> material;
    Ref<Texture> texture;
  };

  void MarkDirty(Dirt dirt);
  void Rebuild();
  void RebuildMesh();
  /// False when the fade is over.
  bool StepFade(float seconds);

  STORED Color m_color = Color::white;
  STORED Ref<Material> m_material;
  Color m_tint = Color::white;
  Color m_targetTint = Color::white;
  float m_fadeLeft = 0.f;
  bool m_isFading = false;
  uint8_t m_dirt = 0;
  Built m_built;
  HitBox m_hitBox;
};

/// Changes the mesh of the graphic beside it. Effects run in the order of the components.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexBuilder& mesh) = 0;

 protected:
  void OnEnable() override { DirtyGraphic(); }
  void OnDisable() override { DirtyGraphic(); }
  void DirtyGraphic();
};

}  // namespace Engine

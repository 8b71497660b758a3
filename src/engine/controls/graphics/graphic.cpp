/*
 * Gathers changes to a canvas graphic into one deferred rebuild, while tint and its fades bypass
 * the mesh. Setters and callbacks end in `MarkDirty`, which queues the graphic with
 * `CanvasSystem`; `Rebuild` later fills `m_built`, the record that `CanvasBatcher` draws from.
 * Rebuilding the mesh runs `OnPopulateMesh`, then sets `rectUv`, then runs the mesh effects, and
 * measures the bounds last. Changes that move or switch the graphic also tell `HitTargets`.
 */
#include "engine/controls/graphics/graphic.h"

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/internal/canvas_system.h"
#include "engine/controls/internal/find_component.h"
#include "engine/controls/internal/hit_test.h"
#include "engine/render/material/material.h"

namespace Engine {

Ref<Material> Graphic::defaultMaterial() {
  static auto& material = *new Ref<Material>;
  if (!material) {
    material = New<Material>(Shader::Find("UI/Default"));
    material->set_name("Default UI");
  }
  return material;
}

Ref<Material> Graphic::material() const { return m_material ? m_material : defaultMaterial(); }

void Graphic::set_material(const Ref<Material>& value) {
  if (std::exchange(m_material, value) != value) SetMaterialDirty();
}

void Graphic::FadeTint(const Color& target, float seconds) {
  m_targetTint = target;
  m_fadeLeft = isActiveAndEnabled() && seconds > 0.f ? seconds : 0.f;
  if (m_fadeLeft == 0.f) {
    m_tint = target;
  } else if (!std::exchange(m_isFading, true)) {
    // A fade already under way stays queued and just turns toward the new target, so it is not
    // queued twice.
    CanvasSystem::Instance().QueueFade(*this);
  }
}

bool Graphic::StepFade(float seconds) {
  m_isFading = seconds < m_fadeLeft;
  // Taking the step's share of the time left keeps the pace even: with 0.5 s left, a step of 0.1
  // covers 1/5 of the way, and the next covers 0.1 / 0.4 of the remaining 4/5, which is 1/5 again.
  m_tint = m_isFading ? Color::Lerp(m_tint, m_targetTint, seconds / m_fadeLeft) : m_targetTint;
  m_fadeLeft -= seconds;
  return m_isFading;
}

Ref<Canvas> Graphic::canvas() const { return FindAbove<Canvas>(&node()); }

Rect Graphic::GetPixelAdjustedRect() const {
  const Rect rect = rectTransform().rect();
  const Ref<Canvas> owner = canvas();
  if (!owner || !owner->pixelPerfect()) return rect;
  // At a scale of 2, 10.3 becomes floor(21.1) / 2 = 10.5, as one pixel is half a unit.
  const auto snap = [scale = owner->scaleFactor()](float at) { return std::floor(at * scale + 0.5f) / scale; };
  return Rect::MinMaxRect(snap(rect.xMin()), snap(rect.yMin()), snap(rect.xMax()), snap(rect.yMax()));
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::OnCreate() {
  Control::OnCreate();
  WatchPose();
}

void Graphic::OnEnable() {
  HitTargets::MarkAllStale();
  // `MarkDirty` ignores a graphic that is off, so whatever changed meanwhile is caught up with
  // here.
  SetAllDirty();
}

void Graphic::OnDisable() { HitTargets::MarkAllStale(); }

void Graphic::OnMoved() noexcept {
  m_hitBox.isStale = true;
  HitTargets::NoteMove();
}

void Graphic::OnRectChanged() {
  m_hitBox.isStale = true;
  HitTargets::NoteMove();
  SetVerticesDirty();
}

void Graphic::OnParentChanged() {
  HitTargets::MarkAllStale();
  // A new parent can mean another canvas, whose scale and pixel snapping shape the vertices.
  SetVerticesDirty();
}

void Graphic::OnPopulateMesh(VertexBuilder& mesh) {
  mesh.AddQuad(GetPixelAdjustedRect(), Color32(m_color), {0.f, 0.f, 1.f, 1.f});
}

void Graphic::Resize(const Vector2& size) {
  const Ref<RectTransform> rect(&rectTransform());
  rect->set_anchorMax(rect->anchorMin());
  rect->set_sizeDelta(size);
}

void Graphic::MarkDirty(Dirt dirt) {
  if (!isActiveAndEnabled()) return;
  if (m_dirt == 0) CanvasSystem::Instance().QueueRebuild(*this);
  m_dirt |= dirt;
}

void Graphic::Rebuild() {
  // Cleared before the work, so that a setter called by an override during the rebuild queues the
  // graphic again.
  const uint8_t dirt = std::exchange(m_dirt, 0);
  if (!isActiveAndEnabled()) return;
  if (dirt & kVertices) RebuildMesh();
  m_built.material = m_material;
  m_built.texture = mainTexture();
}

void Graphic::RebuildMesh() {
  if (!m_built.mesh) m_built.mesh = New<VertexBuilder>();
  const Ref<VertexBuilder> mesh = m_built.mesh;
  const Ref<Node> owner(&node());
  CanvasSystem::Instance().CountMeshRebuild();
  m_built.stamp = CanvasSystem::Instance().meshRebuilds();
  // If a return below cuts the rebuild short, this keeps the batcher from drawing the graphic.
  m_built.isVisible = false;

  mesh->Clear();
  OnPopulateMesh(*mesh);
  // The override may have destroyed it.
  if (!m_built.mesh) return;
  // This comes before the effects, so that a shadow's copies carry the `rectUv` of the vertices
  // they repeat.
  mesh->MeasureAgainst(GetPixelAdjustedRect());
  ForEachOn<MeshEffect>(owner, [&](MeshEffect& effect) { effect.ModifyMesh(*mesh); });
  if (!m_built.mesh) return;

  // Without vertices the bounds stay inverted, but `isVisible` is then false and the graphic joins
  // no batch.
  Vector2 low = Vector2::one * Math::Infinity, high = -low;
  for (const UiVertex& vertex : mesh->vertices()) {
    low = Vector2::Min(Vector2(vertex.position), low);
    high = Vector2::Max(Vector2(vertex.position), high);
    m_built.isVisible = m_built.isVisible || vertex.color.a > 0;
  }
  m_built.bounds = {low, high - low};
}

void MeshEffect::DirtyGraphic() {
  if (Graphic* graphic = FindOn<Graphic>(node())) graphic->SetVerticesDirty();
}

}  // namespace Engine

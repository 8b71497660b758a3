#include "engine/render/renderer/renderer.h"

#include <algorithm>

#include "base/error.h"
#include "engine/platform/log.h"
#include "engine/render/camera/render_hooks.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// A scene without lightmaps of its own shares those of the active one.
const LightmapData* LightmapOf(const Node& node, size_t index) {
  const Ref<Scene> scene = node.scene();
  const std::vector<LightmapData>* lightmaps = scene ? &scene->Settings<SceneLighting>().lightmaps : nullptr;
  if (!lightmaps || lightmaps->empty()) lightmaps = &RenderSettings::current().lightmaps;
  return index < lightmaps->size() ? &(*lightmaps)[index] : nullptr;
}

std::vector<Renderer*>& Listed() {
  static auto& renderers = *new std::vector<Renderer*>;
  return renderers;
}

/// Counts the calls of `RetireUnseen`, skipping 0: a renderer was seen since the last call when it notes this round.
uint32_t g_round = 1;
/// How many renderers are visible, and how many of them were seen in this round: every renderer seen is visible, so
/// when the two are equal there is none to retire.
size_t g_visibleCount = 0;
size_t g_seenCount = 0;

}  // namespace

Renderer::Renderer() : m_materials{Material::defaultMaterial()} {}

void Renderer::set_sharedMaterial(const Ref<Material>& material) {
  if (m_materials.empty()) m_materials.emplace_back();
  m_materials[0] = material;
}

const std::vector<Ref<Material>>& Renderer::materials() {
  for (Ref<Material>& material : m_materials) MakeOwn(material);
  return m_materials;
}

void Renderer::set_materials(const std::vector<Ref<Material>>& materials) {
  m_materials = materials;
  for (const Ref<Material>& material : m_materials) RecordOwn(material);
}

Ref<Material> Renderer::material() {
  if (!m_materials.empty()) MakeOwn(m_materials[0]);
  return sharedMaterial();
}

void Renderer::set_material(const Ref<Material>& material) {
  set_sharedMaterial(material);
  RecordOwn(material);
}

void Renderer::MakeOwn(Ref<Material>& material) {
  if (!material || std::ranges::count(m_ownMaterials, Weak<Material>(material)) > 0) return;
  material = New<Material>(material);
  RecordOwn(material);
}

void Renderer::RecordOwn(const Ref<Material>& material) {
  const Weak<Material> added(material);
  std::erase_if(m_ownMaterials, [&](const Weak<Material>& own) { return !own || own == added; });
  m_ownMaterials.push_back(added);
}

void Renderer::SetPropertyBlock(const Ref<MaterialPropertyBlock>& block, int slot) {
  const size_t index = std::max(slot, -1) + size_t{1};
  if (block) {
    if (slot >= 0) CheckIndex(slot, std::ssize(m_materials));
    if (index >= m_blocks.size()) m_blocks.resize(index + 1);
    m_blocks[index] = *block;
  } else if (index < m_blocks.size()) {
    m_blocks[index].Clear();
  }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int slot) const {
  const size_t index = std::max(slot, -1) + size_t{1};
  block.Clear();
  if (index < m_blocks.size()) static_cast<PropertySheet&>(block) = m_blocks[index];
}

bool Renderer::HasPropertyBlock() const { return !std::ranges::all_of(m_blocks, &PropertySheet::isEmpty); }

void Renderer::OnEnable() {
  m_listIndex = Listed().size();
  Listed().push_back(this);
}

void Renderer::OnDisable() {
  Listed()[m_listIndex] = Listed().back();
  Listed()[m_listIndex]->m_listIndex = m_listIndex;
  Listed().pop_back();
  SetVisible(false);
}

void Renderer::OnDestroy() {
  m_materials.clear();
  m_blocks.clear();
}

const std::vector<Renderer*>& Renderer::AllThatAreOn() { return Listed(); }

void Renderer::RetireUnseen() {
  // Hooks may switch renderers, so they run after the walk, which only a visible renderer that was not seen needs.
  static auto& unseen = *new std::vector<Ref<Renderer>>;
  if (g_seenCount != g_visibleCount) {
    for (Renderer* renderer : Listed()) {
      if (renderer->m_isVisible && renderer->m_seenInRound != g_round) unseen.emplace_back(renderer);
    }
  }
  if (++g_round == 0) g_round = 1;
  g_seenCount = 0;
  for (const Ref<Renderer>& renderer : unseen) {
    if (renderer) renderer->SetVisible(false);
  }
  unseen.clear();
}

void Renderer::Submit(RenderView& view, const Bounds& bounds) {
  const Geometry geometry = PrepareGeometry(view);
  // Copied from a blank one, which no one writes: a draw made afresh is cleared by a string instruction that is slower
  // to start than the whole copy. It is not const: the compiler would know its figures, and clear the draw that way.
  static DrawCall blank;
  DrawCall draw = blank;
  draw.bounds = bounds;
  for (size_t slot = 0; slot < m_materials.size(); ++slot) {
    draw.material = m_materials[slot].get();
    if (DescribeDraw(geometry, static_cast<int>(slot), draw)) view.Submit(draw);
  }
}

bool Renderer::DescribeDraw(const Geometry& geometry, int slot, DrawCall& draw) const {
  if (!geometry.mesh || geometry.mesh->subMeshCount() == 0) return false;
  const std::span<const int> batched = geometry.batchedSubMeshes;
  draw.mesh = geometry.mesh;
  draw.batched = !batched.empty();
  draw.subMesh = draw.batched ? batched[std::min<size_t>(slot, batched.size() - 1)]
                              : std::min(slot, geometry.mesh->subMeshCount() - 1);
  draw.matrix = geometry.matrix;
  draw.boneRows = geometry.boneRows;
  draw.properties = nullptr;
  for (const size_t index : {size_t{0}, slot + size_t{1}}) {
    if (index < m_blocks.size() && !m_blocks[index].isEmpty()) draw.properties = &m_blocks[index];
  }
  draw.sortingLayer = m_sortingLayerID;
  draw.sortingOrder = m_sortingOrder;
  draw.layer = node().layer();
  draw.castShadows = m_shadowCastingMode != ShadowCastingMode::Off;
  draw.receiveShadows = m_receiveShadows;
  draw.lightmap = m_lightmapIndex < 0 ? nullptr : LightmapOf(node(), m_lightmapIndex);
  // A batch has each renderer's scale and offset baked in.
  if (!draw.batched) draw.lightmapScaleOffset = m_lightmapScaleOffset;
  return true;
}

void Renderer::SetVisible(bool visible) {
  NoteSeen(visible);
  if (std::exchange(m_isVisible, visible) == visible) return;
  visible ? ++g_visibleCount : --g_visibleCount;
  size_t index = 0;
  while (const Ref<RendererHook> hook = NextHook(index)) {
    Guarded([&] { visible ? hook->OnBecameVisible() : hook->OnBecameInvisible(); });
  }
}

void Renderer::NoteSeen(bool seen) {
  if ((m_seenInRound == g_round) == seen) return;
  m_seenInRound = seen ? g_round : 0;
  seen ? ++g_seenCount : --g_seenCount;
}

Ref<RendererHook> Renderer::NextHook(size_t& index) const {
  if (IsDestroyed()) return nullptr;
  const std::vector<Ref<Component>>& components = node().components();
  while (index < components.size()) {
    if (Ref<RendererHook> hook = Cast<RendererHook>(components[index++])) return hook;
  }
  return nullptr;
}

bool Renderer::MayHaveHooks() {
  const uint32_t attached = node().componentsAttached();
  if (std::exchange(m_componentsSeen, attached) != attached) {
    size_t index = 0;
    m_mayHaveHooks = static_cast<bool>(NextHook(index));
  }
  return m_mayHaveHooks;
}

}  // namespace Engine

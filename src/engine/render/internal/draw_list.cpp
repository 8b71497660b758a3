#include "engine/render/internal/draw_list.h"

#include <algorithm>
#include <bit>

#include "base/key_sort.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/layers.h"

namespace Engine {
namespace {

/// Up to this many draws in a stage, a comparison sort is the quicker.
constexpr size_t kFewPlaces = 128;

std::vector<DrawList*>& Pool() {
  static auto& pool = *new std::vector<DrawList*>;
  return pool;
}

/// An integer that sorts as the float does, and gives NaN a place too.
uint32_t Ordered(float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  return bits >> 31 ? ~bits : bits | 1u << 31;
}

/// Whether two draws of the same mesh set the same state, so that they can be one draw: all that may set them apart is
/// their matrices and which part of the mesh they draw.
bool SharesState(const DrawCall& first, const DrawCall& next) {
  return next.mesh == first.mesh && next.material == first.material && next.properties == first.properties &&
         next.mainTexture == first.mainTexture && next.renderQueue == first.renderQueue && next.layer == first.layer &&
         next.lightmap == first.lightmap && next.lightmapScaleOffset.Equals(first.lightmapScaleOffset) &&
         next.receiveShadows == first.receiveShadows && next.writeColor == first.writeColor &&
         next.ignoreDepth == first.ignoreDepth && next.stencil == first.stencil;
}

/// Whether `next` is the sub-mesh `offset` places after `first` in one static batch, and is drawn the same way.
bool Extends(const DrawCall& first, int offset, const DrawCall& next) {
  return first.batched && next.subMesh == first.subMesh + offset && SharesState(first, next);
}

/// Whether only its matrix sets a draw apart from others like it, so that it can be one instance among them.
bool CanInstance(const DrawCall& draw) {
  return !draw.batched && draw.boneRows.empty() && draw.instances.empty() && !draw.clip && draw.subMesh < 256 &&
         !draw.matrix.isMirroring();
}

/// Whether two draws that can be instances differ in anything but their matrices.
bool DrawsAlike(const DrawCall& first, const DrawCall& next) {
  return next.subMesh == first.subMesh && SharesState(first, next);
}

}  // namespace

DrawList::Borrowed DrawList::Borrow() {
  if (Pool().empty()) return Borrowed(new DrawList);
  Borrowed list(Pool().back());
  Pool().pop_back();
  return list;
}

void DrawList::GiveBack::operator()(DrawList* list) const {
  list->Clear();
  Pool().push_back(list);
}

void DrawList::Add(const DrawCall& draw, float distance) {
  const MaterialFacts* const facts = Store(draw);
  if (!facts) return;
  const size_t entry = m_entries.size() - 1;
  const int queue = draw.renderQueue >= 0 ? std::min(draw.renderQueue, RenderQueue::Last) : facts->queue;
  if (queue > RenderQueue::LastOpaque) {
    const int64_t layerAndOrder = (int64_t{draw.sortingLayer} << 32) + (int64_t{draw.sortingOrder} - INT32_MIN);
    m_transparent.push_back({layerAndOrder, static_cast<uint64_t>(queue) << 32 | ~Ordered(distance), entry});
  } else {
    // By material, to spare state changes; then along the batch so that neighbours merge, or by mesh and layer so
    // that alike draws meet as instances, and from front to back. Front to back goes in steps of a 128th of the
    // sorting distance, finer than the depth test gains from: the fewer bits that differ, the fewer passes the sort
    // takes.
    const auto mesh = static_cast<uint64_t>(draw.mesh->instanceId()) << 32;
    uint64_t within = Ordered(distance) >> 16;
    if (draw.batched) {
      within = mesh | draw.subMesh;
    } else if (CanInstance(draw)) {
      m_entries.back().instanceable = true;
      const auto layer = static_cast<uint64_t>(draw.layer & (Layers::Count - 1));
      within = mesh | static_cast<uint64_t>(draw.subMesh) << 24 | layer << 19 | within;
    }
    m_opaque.push_back({int64_t{queue} << 48 | draw.material->instanceId(), within, entry});
  }
}

void DrawList::AddDecal(const DrawCall& draw) {
  if (Store(draw)) m_decals.push_back({.entry = m_entries.size() - 1});
}

const DrawList::MaterialFacts* DrawList::Store(const DrawCall& draw) {
  if (!draw.mesh || !draw.material) return nullptr;
  const MaterialFacts& facts = FactsOf(*draw.material);
  if (!facts.technique.tier) return nullptr;
  const bool casts = audience.sun && draw.castShadows;
  m_hasCaster = m_hasCaster || (casts && facts.castsShadows);
  m_hasReceiver = m_hasReceiver || (audience.camera && draw.receiveShadows && facts.isLit);
  m_entries.emplace_back(draw, facts.technique, Audience{audience.camera, casts}, false);
  return &facts;
}

const DrawList::MaterialFacts& DrawList::FactsOf(const Material& material) {
  MaterialFacts& facts = m_facts[std::bit_cast<uintptr_t>(&material) / alignof(Material) % m_facts.size()];
  if (facts.material == &material) return facts;
  const Technique technique = TechniqueOf(material);
  const std::vector<ShaderPass>* passes = technique.tier ? &technique.tier->passes : nullptr;
  facts = {&material, technique, material.renderQueue(),
           passes && std::ranges::any_of(*passes, &ShaderPass::shadowCaster),
           passes && std::ranges::any_of(*passes, &ShaderPass::lit)};
  return facts;
}

Technique DrawList::TechniqueOf(const Material& material) const {
  const Shader* shader = replacement.shader.get();
  if (!shader) return Technique::Of(material);
  if (replacement.tag.empty()) return {shader, shader->ActiveTier()};
  return {shader, shader->TierWithTag(replacement.tag, material.GetTag(replacement.tag))};
}

void DrawList::Project(const Frustum& volume, int layerMask, Material& material, const PropertySheet* properties) {
  for (const Place& place : m_opaque) {
    const Entry& receiver = m_entries[place.entry];
    if (!receiver.audience.camera || !Layers::Contains(layerMask, receiver.draw.layer)) continue;
    if (!volume.Intersects(receiver.draw.bounds)) continue;
    DrawCall decal = receiver.draw;
    decal.material = &material;
    decal.properties = properties;
    decal.castShadows = false;
    AddDecal(decal);
  }
}

void DrawList::Sort() {
  SortStage(m_opaque);
  SortStage(m_transparent);
}

void DrawList::SortStage(std::vector<Place>& stage) {
  // A stage holds its entries in the order that they were added, which breaks the ties of a sort that keeps it.
  if (stage.size() < kFewPlaces) {
    std::ranges::sort(stage);
  } else {
    SortByKey(stage, m_spare, [](const Place& place) {
      return std::pair(static_cast<uint64_t>(place.major) ^ uint64_t{1} << 63, place.minor);
    });
  }
}

void DrawList::PaintShadowCasters(Painter& painter) const {
  Paint(m_opaque, &Audience::sun, painter);
  Paint(m_transparent, &Audience::sun, painter);
}

void DrawList::Paint(const std::vector<Place>& stage, bool Audience::*viewer, Painter& painter) const {
  const int passes = viewer == &Audience::sun ? Painter::kShadowPasses : Painter::kColorPasses;
  for (size_t i = 0; i < stage.size();) {
    const Entry& first = m_entries[stage[i++].entry];
    if (!(first.audience.*viewer)) continue;
    if (first.instanceable) {
      i = PaintInstanced(first, stage, i, viewer, passes, painter);
      continue;
    }
    int count = 1;
    for (; first.draw.batched && i < stage.size(); ++i, ++count) {
      const Entry& next = m_entries[stage[i].entry];
      if (!(next.audience.*viewer) || !Extends(first.draw, count, next.draw)) break;
    }
    painter.Draw(first.draw, first.technique, passes, count);
  }
}

size_t DrawList::PaintInstanced(const Entry& first, const std::vector<Place>& stage, size_t next,
                                bool Audience::*viewer, int passes, Painter& painter) const {
  m_instances.assign(1, {first.draw.matrix});
  for (; next < stage.size(); ++next) {
    const Entry& entry = m_entries[stage[next].entry];
    if (!entry.instanceable || !DrawsAlike(first.draw, entry.draw)) break;
    if (entry.audience.*viewer) m_instances.push_back({entry.draw.matrix});
  }
  // A draw alone keeps its plain form, uncopied.
  if (m_instances.size() == 1) {
    painter.Draw(first.draw, first.technique, passes);
    return next;
  }
  DrawCall instanced = first.draw;
  instanced.instances = m_instances;
  painter.Draw(instanced, first.technique, passes);
  return next;
}

void DrawList::Clear() {
  survivors.clear();
  replacement = {};
  ForgetDraws();
}

void DrawList::ForgetDraws() {
  audience = {};
  m_entries.clear();
  m_opaque.clear();
  m_decals.clear();
  m_transparent.clear();
  m_hasCaster = m_hasReceiver = false;
  m_facts = {};
}

}  // namespace Engine

/*
 * Draws a model and its parts as one skinned mesh with one material. Messages about bodies only
 * set `m_NeedCombine`; the next `Update` collects the meshes, packs their textures into atlases,
 * moves the uvs to match and fills the combined renderer. The renderers taken over are switched
 * off and remembered in `m_sources`, and `Unmerge` switches them on again, whether a body leaves,
 * a merge fails or a new one begins.
 */
#include "logic/part/part_combine.h"

#include <algorithm>

#include "engine/render/texture/texture_2d.h"
#include "logic/material/mesh_renderers.h"
#include "logic/material/model_material_component.h"
#include "logic/part/part_merge_mesh_util.h"

using namespace Engine;

namespace Logic::Component {
namespace {

using Textures = std::vector<Ref<Texture2D>>;

// Created on first use and never deleted, so it can still be used while other statics are
// destroyed at exit.
SimpleObjectPoll<PartCombine>& Pool() {
  static auto* const s_pool = new SimpleObjectPoll<PartCombine>;
  return *s_pool;
}

/// The places in the atlases. Materials with the same three textures share one.
struct AtlasCells {
  explicit AtlasCells(const std::vector<Ref<Material>>& materials) {
    for (const Ref<Material>& material : materials) ofMaterial.push_back(CellFor(*material));
  }

  // Gives the index of the cell for the material's three maps, adding one if needed. If the first
  // and third of three materials share all maps, `ofMaterial` becomes 0, 1, 0. A missing colour
  // map counts as white, so each cell has a texture to pack; the other two maps may stay null.
  size_t CellFor(const Material& material) {
    const auto map = [&](const std::string& name) { return Cast<Texture2D>(material.GetTexture(name)); };
    const auto own = map(PartCombine::MainTexName), color = own ? own : Texture2D::whiteTexture();
    const auto bump = map(PartCombine::BumpMapName), emission = map(PartCombine::EmssionName);
    for (size_t i = 0; i < colors.size(); ++i) {
      if (colors[i] == color && bumps[i] == bump && emissions[i] == emission) return i;
    }
    colors.push_back(color);
    bumps.push_back(bump);
    emissions.push_back(emission);
    return colors.size() - 1;
  }

  Textures colors, bumps, emissions;
  std::vector<size_t> ofMaterial;
};

/// Gives the atlas, made on first use; nothing when no material has such a map.
Ref<Texture2D> PaintAtlas(Ref<Texture2D>& atlas, int side, TextureFormat format, const Textures& maps,
                          const std::vector<Rect>& places, const Color& fallback) {
  // An atlas from an earlier merge is kept for later use, but not returned.
  if (std::ranges::all_of(maps, [](const Ref<Texture2D>& map) { return !map; })) return nullptr;
  if (!atlas) atlas = New<Texture2D>(side, side, format);
  atlas->PaintTextures(maps, places, fallback);
  return atlas;
}

template <class... T>
void DestroyAll(Ref<T>&... objects) {
  ((objects ? std::exchange(objects, nullptr)->DestroyNow() : void()), ...);
}

}  // namespace

Ref<PartCombine> PartCombine::GetObject() { return Pool().GetNode(); }

void PartCombine::Recovery(const Ref<PartCombine>& obj) {
  if (!obj) return;
  obj->Recover();
  Pool().RecoverNode(obj);
}

void PartCombine::Clear() { Pool().Clear(); }

void PartCombine::AttachMainModel(ModelObject& mo) {
  m_MainModel = &mo;
  m_subscriptions.Add(mo, NotifyMessage::MainBodyAttached2, {this, &PartCombine::OnMainBodyAttached2});
  m_subscriptions.Add(mo, NotifyMessage::MainBodyReplace, {this, &PartCombine::OnBodyLeaves});
  m_subscriptions.Add(mo, NotifyMessage::ClearOrignalMatData, {this, &PartCombine::OnBodyLeaves});
  CheckNeedCombine();
}

void PartCombine::AttachPartModel(const std::string& partName, ModelObject& mo) {
  // A new model under the same name takes the old one's place, and the old one's messages stop. If
  // it is the same model, this also keeps it from being subscribed twice.
  if (const auto old = std::exchange(m_PartModels[partName], &mo).Lock()) m_subscriptions.WithdrawFrom(*old);
  m_subscriptions.Add(mo, NotifyMessage::MainBodyAttached2, {this, &PartCombine::OnMainBodyAttached2});
  m_subscriptions.Add(mo, NotifyMessage::SelfRelease, {this, &PartCombine::OnPartRelease});
  CheckNeedCombine();
}

// Merging waits for the last body: with three parts and two loaded the result is false, and the
// third one's message brings the check here again. An owner without parts is not merged.
void PartCombine::CheckNeedCombine() {
  const auto hasBody = [](const Weak<ModelObject>& model) { return model && model->MainBody(); };
  m_NeedCombine = ENABLE_COMBINE_PART && hasBody(m_MainModel) && !m_PartModels.empty() &&
                  std::ranges::all_of(m_PartModels, [&](const auto& part) { return hasBody(part.second); });
}

void PartCombine::Update() {
  // The request is used up even if the merge then fails, so a failure is not repeated in each
  // update.
  const Ref<ModelObject> model = std::exchange(m_NeedCombine, false) ? m_MainModel.Lock() : nullptr;
  if (!model || !model->RenderGameObject()) return;
  // Has to come before collecting: the last merge left its sources disabled, and `CollectMeshInfo`
  // skips disabled renderers.
  Unmerge();
  const auto merged = New<MergedGeometry>();
  try {
    CollectMeshInfo(*model, *merged);
    if (merged->triangles.empty()) return Unmerge();
    CombineTexture(*merged);
    MergeMesh(*model->RenderGameObject(), *merged);
  } catch (const Error&) {
    // Some renderers may already be off at this point, and they are in `m_sources`. They are
    // switched on before the callback, which may send this object back to the pool.
    Unmerge();
    m_OnCombineException.TryInvoke();
  }
}

void PartCombine::Recover() {
  // First, so that the models get their own renderers back before the combined mesh and textures
  // are destroyed.
  Unmerge();
  m_subscriptions.WithdrawAll();
  m_MainModel = nullptr;
  m_PartModels.clear();
  m_NeedCombine = false;
  m_OnCombineException = nullptr;
  DestroyAll(m_CombineMainTex, m_CombineBumpMap, m_CombineEmssion, m_CombineSmr, m_CombineMesh, m_CombineMaterial);
}

void PartCombine::OnMainBodyAttached2(const Any&, const Any&) { CheckNeedCombine(); }

void PartCombine::OnBodyLeaves(const Any&, const Any&) {
  // Done at once, not in the next `Update`, so the leaving body gets its renderers back in time.
  // If all bodies are still there, the check below asks for a new merge.
  Unmerge();
  CheckNeedCombine();
}

void PartCombine::OnPartRelease(const Any& value, const Any&) {
  const Ref<ModelObject> part = value.As<Ref<ModelObject>>();
  m_subscriptions.WithdrawFrom(*part);
  // The message carries the model but not its name, so the entry is found by its value. The
  // remaining parts can then be merged without it.
  std::erase_if(m_PartModels, [&](const auto& entry) { return entry.second == Weak<ModelObject>(part); });
  OnBodyLeaves(value, nullptr);
}

void PartCombine::CollectMeshInfo(ModelObject& mo, MergedGeometry& merged) {
  const auto table = mo.GetComponent<ModelMaterialComponent>();
  if (!table) return;
  // Loops over a copy, which stays valid if the table changes meanwhile.
  for (const auto& [renderer, materials] : std::vector(table->OrignalMatData()->items().values_container())) {
    // What is hidden now stays out of the merge and out of `m_sources`, so `Unmerge` does not make
    // it visible.
    if (!renderer || !renderer->enabled() || !renderer->node().activeSelf()) continue;
    Ref<Mesh> mesh;
    std::vector<Ref<Node>> bones;
    if (const auto skinned = Cast<SkinnedMeshRenderer>(renderer)) {
      mesh = skinned->sharedMesh();
      bones = skinned->bones();
    } else if (const auto filter = renderer->node().GetComponent<MeshFilter>()) {
      mesh = filter->sharedMesh();
    }
    // A mesh that cannot be merged keeps its own renderer switched on.
    if (!PartMergeMeshUtil::MergeMeshInto(merged, mesh, bones, materials->items(), renderer->node())) continue;
    // Not its node, which may carry bones and the animation.
    renderer->set_enabled(false);
    m_sources.push_back(renderer);
  }
}

void PartCombine::CombineTexture(MergedGeometry& merged) {
  const AtlasCells cells(merged.materials);
  if (!m_CombineMainTex) m_CombineMainTex = New<Texture2D>(CombineMainTexWidth, CombineMainTexWidth);
  // One place for each cell, as fractions of the atlas. The other two atlases are painted with the
  // same places, so a single set of uvs serves all three.
  const std::vector<Rect> places = m_CombineMainTex->PackTextures(cells.colors, 0);

  // The shader and other settings come from the first material and apply to the whole merged mesh.
  m_CombineMaterial = New<Material>(merged.materials.at(0));
  m_CombineMaterial->SetTexture(MainTexName, m_CombineMainTex);
  // Tiling and offset copied from the first material would shift the uvs away from their places in
  // the atlas.
  m_CombineMaterial->SetTextureScale(MainTexName, Vector2::one);
  m_CombineMaterial->SetTextureOffset(MainTexName, Vector2::zero);
  // Where a material has no bump map, its place is filled with the colour of a flat normal.
  m_CombineMaterial->SetTexture(BumpMapName, PaintAtlas(m_CombineBumpMap, CombineBumpMapWidth, TextureFormat::RGB24,
                                                        cells.bumps, places, {0.5f, 0.5f, 1.f, 1.f}));
  m_CombineMaterial->SetTexture(EmssionName, PaintAtlas(m_CombineEmssion, CombineEmssionWidth, TextureFormat::RGBA32,
                                                        cells.emissions, places, Color::clear));

  for (size_t i = 0; i < merged.uvs.size(); ++i) {
    const Rect& place = places.at(cells.ofMaterial.at(merged.vertexMaterials.at(i)));
    Vector2& uv = merged.uvs[i];
    // With a place at x = 0.5 and width 0.25, a u of 0.4 becomes 0.5 + 0.4 * 0.25 = 0.6. Clamping
    // turns 1.3 into 1 and so 0.75, which keeps the coordinate out of the neighbouring place.
    uv = {place.x + Math::Clamp01(uv.x) * place.width, place.y + Math::Clamp01(uv.y) * place.height};
  }
}

void PartCombine::MergeMesh(Node& top, const MergedGeometry& merged) {
  if (!m_CombineMesh) m_CombineMesh = New<Mesh>();
  // The mesh is used again, and its old triangles could point beyond the new vertices. For the
  // same reason the triangles are set after the vertices.
  m_CombineMesh->Clear();
  m_CombineMesh->set_vertices(merged.vertices);
  m_CombineMesh->set_normals(merged.normals);
  m_CombineMesh->set_colors32(merged.colors);
  m_CombineMesh->set_uv(merged.uvs);
  m_CombineMesh->set_boneWeights(merged.boneWeights);
  m_CombineMesh->set_bindposes(merged.bindposes);
  m_CombineMesh->set_triangles(merged.triangles);

  m_CombineSmr = top.GetOrAddComponent<SkinnedMeshRenderer>();
  m_CombineSmr->set_sharedMesh(m_CombineMesh);
  m_CombineSmr->set_bones(merged.bones);
  m_CombineSmr->set_sharedMaterial(m_CombineMaterial);
  // Needed on each merge, because `Unmerge` switched this renderer off.
  m_CombineSmr->set_enabled(true);
}

void PartCombine::Unmerge() {
  if (m_CombineSmr) m_CombineSmr->set_enabled(false);
  // The list is emptied as it is taken, so a second call switches nothing on. A source may have
  // gone with its body, hence the test.
  for (const Ref<Renderer>& source : std::exchange(m_sources, {})) {
    if (source) source->set_enabled(true);
  }
}

}  // namespace Logic::Component

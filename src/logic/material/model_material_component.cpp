/*
 * Remembers the materials that a model's renderers start with, and lays named extra materials
 * before or after them. Saving fills two kinds of table: the shared materials, which are put back
 * when a renderer is let go, and the materials that RefreshMaterials builds each final list from.
 * Adding or removing a material changes only the records; a renderer shows it after the next
 * RefreshMaterials. When the main body is replaced, the old renderers are restored and forgotten,
 * and savedMat is reset so that attaching the new body saves afresh.
 */
#include "logic/material/model_material_component.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "logic/material/mesh_renderers.h"
#include "logic/message/logic_notify_data.h"

using Engine::Material;
using Engine::Node;
using Engine::Renderer;

namespace Logic::Component {
namespace {

using MaterialTable = ModelMaterialComponent::MaterialTable;

// Never deleted, so that it outlives every static object that may still return a record at exit.
SimpleObjectPoll<MaterialCtlData>& RecordPool() {
  static auto* const pool = new SimpleObjectPoll<MaterialCtlData>;
  return *pool;
}

// A missing key gives null and, unlike operator[], adds no entry.
template <class K, class V>
V Find(const Dictionary<K, V>& table, const K& key) {
  const auto found = table.items().find(key);
  return found == table.items().end() ? nullptr : found->second;
}

// Does nothing when either is null, so the result of Find can be passed straight in.
void Restore(const Ref<Renderer>& renderer, const Ref<ModelMaterialComponent::Materials>& shared) {
  if (renderer && shared) renderer->set_sharedMaterials(shared->items());
}

void RestoreAll(const MaterialTable& table) {
  for (const auto& [renderer, shared] : table.items()) Restore(renderer, shared);
}

// The record is emptied before it is pooled, so an idle one keeps no material alive and the next
// user finds no leftovers.
void GiveBack(const Ref<MaterialCtlData>& record) {
  if (!record) return;
  record->Free();
  MaterialCtlData::Recovery(record);
}

void AppendSide(const ModelMaterialComponent::Stack& stack, bool front, std::vector<Ref<Material>>& materials) {
  for (const auto& [name, record] : stack.items()) {
    if (record && record->m_mat && record->m_isFront == front) materials.push_back(record->m_mat);
  }
}

}  // namespace

Ref<MaterialCtlData> MaterialCtlData::GetData() { return RecordPool().GetNode(); }
void MaterialCtlData::Recovery(const Ref<MaterialCtlData>& o) { RecordPool().RecoverNode(o); }
void MaterialCtlData::Clear() { RecordPool().Clear(); }

void MaterialCtlData::Free() {
  m_mo = nullptr;
  m_go = nullptr;
  m_r = nullptr;
  m_name.clear();
  m_mat = nullptr;
  m_isFront = false;
}

// The owner must be a ModelObject. If it already has a body, the originals are saved at once;
// otherwise SaveOrignalMatData returns early and MainBodyAttached does it later.
void ModelMaterialComponent::Added() {
  const Ref<ModelObject> owner = Cast<ModelObject>(Owner());
  m_mo = owner;
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyReplace, {this, &ModelMaterialComponent::OnMainBodyReplace});
  m_subscriptions.Add(*owner, NotifyMessage::SelfRelease, {this, &ModelMaterialComponent::OnSelfRelease});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached, {this, &ModelMaterialComponent::OnMainBodyAttached});
  SaveOrignalMatData();
}

// m_mo is cleared late because ClearOrignalMatData and RecoverSelfMaterial post through it. The
// extra bodies are restored separately, since RecoverSelfMaterial covers only the main body's
// table. Returning to the pool comes last: the fields must be back at their starting values before
// the component is handed out again.
void ModelMaterialComponent::Removed() {
  m_subscriptions.WithdrawAll();
  ClearCurMatData();
  ClearOrignalMatData();
  RecoverSelfMaterial();
  RestoreAll(*m_extraSharedMatData);

  for (const auto& table : {m_OrignalMatData, m_SelfOrignalMatData, m_OrignalSharedMatData, m_extraSharedMatData}) {
    table->Clear();
  }
  m_CurAddMatData->Clear();
  savedMat = m_IsAddWillRenderSc = false;
  m_FirstSetRender = true;
  m_mo = nullptr;
  Recovery(this);
}

void ModelMaterialComponent::SaveOrignalMatData() {
  const Ref<Node> body = m_mo ? m_mo->MainBody() : nullptr;
  if (savedMat || !body) return;
  savedMat = true;
  const Renderers renderers = body->GetComponentsInChildren<Renderer>();
  for (const Ref<Renderer>& renderer : renderers) {
    // Equipment hangs on the body's bones, but stays an extra body.
    if (!DrawsMesh(*renderer) || m_extraSharedMatData->items().contains(renderer)) continue;
    Save(renderer, *m_OrignalSharedMatData);
    // Both tables refer to the same list object, not to two copies.
    m_SelfOrignalMatData->items()[renderer] = Find(*m_OrignalMatData, renderer);
  }
  Announce(NotifyMessage::SaveOrignalMatData, renderers);
  ListRenderers(renderers);
}

// savedMat plays no part here, so this can run for one extra body after another; each renderer is
// checked by itself.
void ModelMaterialComponent::SaveOrignalMatData(const Ref<Node>& go) {
  if (!go) return;
  const Renderers renderers = go->GetComponentsInChildren<Renderer>();
  for (const Ref<Renderer>& renderer : renderers) {
    // Saving one again would take a running effect's materials for its originals.
    if (DrawsMesh(*renderer) && !m_OrignalMatData->items().contains(renderer)) Save(renderer, *m_extraSharedMatData);
  }
  Announce(NotifyMessage::SaveOrignalMatData, renderers);
  ListRenderers(renderers);
}

void ModelMaterialComponent::ClearOrignalMatData(const Ref<Node>& go) {
  if (!go) return;
  const Renderers renderers = go->GetComponentsInChildren<Renderer>(true);
  // Erased before the message, so that a RefreshMaterials called by a listener skips these
  // renderers. The restoring follows the message and so overrides what listeners set.
  for (const Ref<Renderer>& renderer : renderers) m_OrignalMatData->items().erase(renderer);
  Announce(NotifyMessage::ClearOrignalMatData, renderers);
  for (const Ref<Renderer>& renderer : renderers) RestoreAndForget(renderer);
  UnlistRenderers(renderers);
}

// The shared tables stay, because RecoverSelfMaterial and Removed still restore from them.
void ModelMaterialComponent::ClearOrignalMatData() {
  m_SelfOrignalMatData->Clear();
  m_OrignalMatData->Clear();
  if (m_mo) m_mo->Notify(NotifyMessage::ClearOrignalMatData);
  m_RenderList.clear();
  m_Render = nullptr;
}

void ModelMaterialComponent::RecoverSelfMaterial() {
  const Ref<ModelObject> owner = m_mo.Lock();
  if (!owner || !owner->MainBody()) return;
  // Lets the next SaveOrignalMatData read the body again.
  savedMat = false;
  RestoreAll(*m_OrignalSharedMatData);
  owner->Notify(NotifyMessage::RecoverSelfMaterial, this);
}

// A name already on the renderer keeps its record and its side, and only the material changes:
// added in front and then again with isFront false, it stays in front.
Ref<MaterialCtlData> ModelMaterialComponent::AddMaterial(const Ref<Renderer>& r, const std::string& name,
                                                         const Ref<Material>& m, bool isFront) {
  if (!r || name.empty() || !m) return nullptr;
  Ref<Stack> stack = Find(*m_CurAddMatData, r);
  if (!stack) m_CurAddMatData->items()[r] = stack = New<Stack>();
  Ref<MaterialCtlData> record = Find(*stack, name);
  if (!record) {
    record = MaterialCtlData::GetData();
    record->m_mo = m_mo;
    record->m_r = r;
    record->m_go = &r->node();
    record->m_name = name;
    record->m_isFront = isFront;
    stack->items()[name] = record;
  }
  record->m_mat = m;
  return record;
}

// A stack that becomes empty keeps its entry, so the next RefreshMaterials still visits the
// renderer and sets the bare originals, which takes the removed material off.
void ModelMaterialComponent::RemoveMaterial(const Ref<Renderer>& r, const std::string& name) {
  const Ref<Stack> stack = Find(*m_CurAddMatData, r);
  const Ref<MaterialCtlData> record = stack ? Find(*stack, name) : nullptr;
  if (!record) return;
  stack->items().erase(name);  // first, since the name may be the record's own
  GiveBack(record);
}

// A freed record has a null m_r, which matches no stack, since AddMaterial refuses a null
// renderer.
void ModelMaterialComponent::RemoveMaterialCtrlData(const Ref<MaterialCtlData>& mcd) {
  if (mcd) RemoveMaterial(mcd->m_r, mcd->m_name);
}

// With originals A and B, F added in front and K behind, the renderer gets F, A, B, K. Renderers
// without saved originals are left as they are. The list is a member to reuse its memory, and must
// be empty again before the next renderer.
void ModelMaterialComponent::RefreshMaterials() {
  for (const auto& [renderer, stack] : m_CurAddMatData->items()) {
    const Ref<Materials> originals = Find(*m_OrignalMatData, renderer);
    if (!renderer || !originals || !stack) continue;
    AppendSide(*stack, true, m_tempFinalMatList);
    m_tempFinalMatList.insert(m_tempFinalMatList.end(), originals->begin(), originals->end());
    AppendSide(*stack, false, m_tempFinalMatList);
    renderer->set_materials(m_tempFinalMatList);
    m_tempFinalMatList.clear();
  }
}

// The key is copied into a new reference because DropStack erases the entry that holds it.
void ModelMaterialComponent::ClearCurMatData() {
  while (m_CurAddMatData->Count() > 0) DropStack(Ref(m_CurAddMatData->items().back().first));
}

void ModelMaterialComponent::ClearObjectMatData() { ClearCurMatData(); }

void ModelMaterialComponent::ClearCurMatData(const Ref<Node>& go) {
  if (!go) return;
  for (const Ref<Renderer>& renderer : go->GetComponentsInChildren<Renderer>()) {
    DropStack(renderer);
    // Without originals, RefreshMaterials leaves the renderer alone. The shared tables keep it, so
    // it can still be restored.
    m_OrignalMatData->items().erase(renderer);
  }
}

void ModelMaterialComponent::OnMainBodyReplace(const Any&, const Any&) {
  // The old body goes to a pool, so effects that answer the message below must not find it any more.
  Renderers old;
  // The keys are copied first, since RestoreAndForget erases from the table being walked.
  for (const auto& [renderer, shared] : m_OrignalSharedMatData->items()) old.push_back(renderer);
  for (const Ref<Renderer>& renderer : old) RestoreAndForget(renderer);
  UnlistRenderers(old);
  // The body's shared table is empty by now, so this restores nothing; it resets savedMat and
  // tells the listeners.
  RecoverSelfMaterial();
}

void ModelMaterialComponent::OnSelfRelease(const Any&, const Any&) {
  ClearCurMatData();
  RecoverSelfMaterial();
}

void ModelMaterialComponent::OnMainBodyAttached(const Any&, const Any&) { SaveOrignalMatData(); }

// A shared list saved earlier is kept, so saving again cannot replace the first originals, while
// the other list is always read anew.
void ModelMaterialComponent::Save(const Ref<Renderer>& renderer, MaterialTable& sharedTable) {
  if (!sharedTable.items().contains(renderer)) {
    sharedTable.items()[renderer] = New<Materials>(renderer->sharedMaterials());
  }
  m_OrignalMatData->items()[renderer] = New<Materials>(renderer->materials());
}

void ModelMaterialComponent::DropStack(const Ref<Renderer>& renderer) {
  const Ref<Stack> stack = Find(*m_CurAddMatData, renderer);
  m_CurAddMatData->items().erase(renderer);
  if (!stack) return;
  // The stack is emptied before its records are given back, so whoever still holds it finds no
  // recycled records in it.
  for (const auto& [name, record] : std::exchange(stack->items(), {})) GiveBack(record);
}

void ModelMaterialComponent::RestoreAndForget(const Ref<Renderer>& renderer) {
  Restore(renderer, Find(*m_extraSharedMatData, renderer));
  Restore(renderer, Find(*m_OrignalSharedMatData, renderer));
  DropStack(renderer);
  for (const auto& table : {m_OrignalMatData, m_SelfOrignalMatData, m_OrignalSharedMatData, m_extraSharedMatData}) {
    table->items().erase(renderer);
  }
}

void ModelMaterialComponent::Announce(std::string_view message, const Renderers& renderers) {
  const Ref<ModelObject> owner = m_mo.Lock();
  if (!owner) return;
  LogicNotifyData::Post(*owner, message, LogicNotifyData::G(renderers));
}

void ModelMaterialComponent::ListRenderers(const Renderers& renderers) {
  if (!m_IsAddWillRenderSc) return;
  // Only the first listing can fill m_Render, and only with a single renderer. If the first call
  // brings three, all go to the list, and so does a single one that comes later.
  if (std::exchange(m_FirstSetRender, false) && renderers.size() == 1) {
    m_Render = renderers[0];
    return;
  }
  for (const Ref<Renderer>& renderer : renderers) {
    if (std::ranges::count(m_RenderList, renderer) == 0) m_RenderList.push_back(renderer);
  }
}

// A renderer may be in either place, so both are checked.
void ModelMaterialComponent::UnlistRenderers(const Renderers& renderers) {
  for (const Ref<Renderer>& renderer : renderers) {
    std::erase(m_RenderList, renderer);
    if (m_Render == renderer) m_Render = nullptr;
  }
}

}  // namespace Logic::Component

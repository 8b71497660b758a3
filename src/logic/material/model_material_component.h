#pragma once

#include "base/dictionary.h"
#include "engine/render/renderer/renderer.h"
#include "logic/message/subscriptions.h"
#include "logic/model/model_object.h"

namespace Logic::Component {

/// One extra material on one renderer. It is pooled: keep a `Lease` on it.
class MaterialCtlData final : public Object {
 public:
  static Ref<MaterialCtlData> GetData();
  static void Recovery(const Ref<MaterialCtlData>& o);
  /// Empties the pool.
  static void Clear();

  void Free();

  Weak<ModelObject> m_mo;
  Ref<Engine::Node> m_go;
  Ref<Engine::Renderer> m_r;
  std::string m_name;
  Ref<Engine::Material> m_mat;
  bool m_isFront = false;
};

/// Keeps the materials that a model had before any effect touched them, for its own body and for the extra bodies that
/// are registered with it (equipment, a mount). Effects stack named materials around those. A body that leaves gets its
/// shared materials back, and is forgotten.
class ModelMaterialComponent final : public PooledComponent<ModelMaterialComponent> {
 public:
  using Materials = List<Ref<Engine::Material>>;
  /// A key may be a renderer that has been destroyed.
  using MaterialTable = Dictionary<Ref<Engine::Renderer>, Ref<Materials>>;
  using Stack = Dictionary<std::string, Ref<MaterialCtlData>>;
  using StackTable = Dictionary<Ref<Engine::Renderer>, Ref<Stack>>;

  static constexpr std::string_view CompName = "ModelMaterial";

  void Added() override;
  void Removed() override;

  /// Each mesh renderer's own materials, of every body: the table that effects walk.
  PROPERTY const Ref<MaterialTable>& OrignalMatData() const { return m_OrignalMatData; }
  /// The same lists, of the model's own body only.
  PROPERTY const Ref<MaterialTable>& SelfOrignalMatData() const { return m_SelfOrignalMatData; }
  /// What the own body gets back.
  PROPERTY const Ref<MaterialTable>& OrignalSharedMatData() const { return m_OrignalSharedMatData; }
  PROPERTY const Ref<StackTable>& CurAddMatData() const { return m_CurAddMatData; }

  /// While this is set, renderers of every kind are listed as they are registered.
  PROPERTY bool IsAddWillRenderSc() const { return m_IsAddWillRenderSc; }
  void set_IsAddWillRenderSc(bool value) { m_IsAddWillRenderSc = value; }
  /// The first registration's renderer, if it had just one. The list holds all the others.
  PROPERTY const Ref<Engine::Renderer>& Render() const { return m_Render; }
  PROPERTY const std::vector<Ref<Engine::Renderer>>& RenderList() const { return m_RenderList; }

  /// Saves the own body, unless it is saved.
  void SaveOrignalMatData();
  /// Registers an extra body.
  void SaveOrignalMatData(const Ref<Engine::Node>& go);
  /// Unregisters an extra body and gives it its shared materials back.
  void ClearOrignalMatData(const Ref<Engine::Node>& go);
  /// Empties the table that effects walk.
  void ClearOrignalMatData();
  /// Gives the own body its shared materials back.
  void RecoverSelfMaterial();

  /// Adding and removing show at the next `RefreshMaterials`. A name that is there already keeps its side.
  Ref<MaterialCtlData> AddMaterial(const Ref<Engine::Renderer>& r, const std::string& name,
                                   const Ref<Engine::Material>& m, bool isFront);
  void RemoveMaterial(const Ref<Engine::Renderer>& r, const std::string& name);
  void RemoveMaterialCtrlData(const Ref<MaterialCtlData>& mcd);
  /// Each renderer that ever had an extra material gets the front ones, its originals, then those behind.
  void RefreshMaterials();

  /// These two drop every stacked material, and leave the renderers as they are.
  void ClearCurMatData();
  void ClearObjectMatData();
  /// Drops the stacked materials and the table entries of one body.
  void ClearCurMatData(const Ref<Engine::Node>& go);

 private:
  using Renderers = std::vector<Ref<Engine::Renderer>>;

  void OnMainBodyReplace(const Any& value, const Any& attachParam);
  void OnSelfRelease(const Any& value, const Any& attachParam);
  void OnMainBodyAttached(const Any& value, const Any& attachParam);

  NATIVE void Save(const Ref<Engine::Renderer>& renderer, MaterialTable& sharedTable);
  NATIVE void DropStack(const Ref<Engine::Renderer>& renderer);
  NATIVE void RestoreAndForget(const Ref<Engine::Renderer>& renderer);
  NATIVE void Announce(std::string_view message, const Renderers& renderers);
  NATIVE void ListRenderers(const Renderers& renderers);
  NATIVE void UnlistRenderers(const Renderers& renderers);

  Weak<ModelObject> m_mo;
  const Ref<MaterialTable> m_OrignalMatData = New<MaterialTable>();
  const Ref<MaterialTable> m_SelfOrignalMatData = New<MaterialTable>();
  const Ref<MaterialTable> m_OrignalSharedMatData = New<MaterialTable>();
  const Ref<MaterialTable> m_extraSharedMatData = New<MaterialTable>();
  const Ref<StackTable> m_CurAddMatData = New<StackTable>();
  std::vector<Ref<Engine::Material>> m_tempFinalMatList;
  Renderers m_RenderList;
  Ref<Engine::Renderer> m_Render;
  bool savedMat = false;
  bool m_IsAddWillRenderSc = false;
  bool m_FirstSetRender = true;
  Subscriptions m_subscriptions;
};

}  // namespace Logic::Component

using Logic::Component::MaterialCtlData;
using Logic::Component::ModelMaterialComponent;

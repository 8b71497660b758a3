#pragma once

#include <map>

#include "logic/message/subscriptions.h"
#include "logic/model/model_object.h"

namespace Engine {
class Material;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;
class Texture2D;
}  // namespace Engine

namespace Logic::Component {

struct MergedGeometry;

using OnCombineException = Action;

/// Draws a character and its parts as one skinned mesh, with a copy of the first material and three atlases. It merges
/// what the character's `ModelMaterialComponent` lists, once every part has loaded. When a body leaves, the pieces draw
/// by themselves again until the next merge.
class PartCombine final : public Object {
 public:
  /// Counts for equipment components that are added afterwards.
  static inline bool ENABLE_COMBINE_PART = false;
  static inline std::string MainTexName = "_MainTex";
  static inline std::string BumpMapName = "_BumpMap";
  static inline std::string EmssionName = "_MaskRReflectGSSSBEmssion";
  /// The colour atlas takes the size that its packing needs.
  static inline int CombineMainTexWidth = 512;
  static inline int CombineBumpMapWidth = 512;
  static inline int CombineEmssionWidth = 256;

  static Ref<PartCombine> GetObject();
  static void Recovery(const Ref<PartCombine>& obj);
  /// Empties the pool.
  static void Clear();

  void AttachMainModel(ModelObject& mo);
  void AttachPartModel(const std::string& partName, ModelObject& mo);
  void CheckNeedCombine();
  /// Merges, if that is due.
  void Update();
  /// Undoes the merge and lets go of everything.
  void Recover();

  /// Called when a merge has failed, with the pieces drawing by themselves.
  OnCombineException m_OnCombineException;

 private:
  void OnMainBodyAttached2(const Any& value, const Any& attachParam);
  void OnBodyLeaves(const Any& value, const Any& attachParam);
  void OnPartRelease(const Any& value, const Any& attachParam);

  void CollectMeshInfo(ModelObject& mo, MergedGeometry& merged);
  /// Also moves each vertex to its material's place in the atlases.
  void CombineTexture(MergedGeometry& merged);
  void MergeMesh(Engine::Node& top, const MergedGeometry& merged);
  void Unmerge();

  Weak<ModelObject> m_MainModel;
  std::map<std::string, Weak<ModelObject>> m_PartModels;
  bool m_NeedCombine = false;
  /// The renderers that are switched off in favour of the merged one.
  std::vector<Ref<Engine::Renderer>> m_sources;
  Ref<Engine::SkinnedMeshRenderer> m_CombineSmr;
  Ref<Engine::Mesh> m_CombineMesh;
  Ref<Engine::Material> m_CombineMaterial;
  Ref<Engine::Texture2D> m_CombineMainTex;
  Ref<Engine::Texture2D> m_CombineBumpMap;
  Ref<Engine::Texture2D> m_CombineEmssion;
  Subscriptions m_subscriptions;
};

}  // namespace Logic::Component

using Logic::Component::PartCombine;

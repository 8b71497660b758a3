#pragma once

#include "logic/object/logic_object_base.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace FootHalo {

/// A textured grid under an object, which follows it and bends to the ground.
class FootHaloObject final : public Object {
 public:
  using LoadMaterialFun =
      Delegate<Ref<Engine::Material>(const std::string& effectPath, const Ref<FootHaloObject>& fho)>;
  using LoadPartEffectMaterialCallBack = Delegate<void(const Ref<Engine::Material>& m, const std::string& fatherName)>;
  using GetMaterialsFromResObject = Delegate<Ref<Engine::Material>(const Ref<Object>& resObj)>;

  static constexpr uint32_t MaxSegments = 128;
  /// Gives the material at once, or else calls `AsyncLoadNotify` when it has it.
  static inline LoadMaterialFun loadMaterial;
  static inline GetMaterialsFromResObject getMaterialsFromResObject;
  /// Kept for scripts; nothing calls it.
  static inline LoadPartEffectMaterialCallBack loadPartEffectMaterialCallBack;

  /// The grid is drawn once for each path. It has from 1 to `MaxSegments` cells a side.
  void SetData(const Ref<LogicObjectBase>& target, const std::vector<std::string>& paths, float width, float height,
               float yOffset, bool isRotBytarget, bool isAlawysOnGround, uint32_t segmentX, uint32_t segmentY);
  void SetData(const Ref<LogicObjectBase>& target, const std::string& path, float width, float height, float yOffset,
               bool isRotBytarget, bool isAlawysOnGround, uint32_t segmentX, uint32_t segmentY);
  void Update();
  /// Destroys its nodes, and readies it for the pool.
  void Recover();

  Ref<Engine::Material> LoadMaterial(const std::string& path);
  bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, int iParameter);

  /// Absent while it is in the pool.
  PROPERTY const Ref<Engine::Node>& RenderObject() const { return m_renderObject; }

 private:
  void CreateObject(const Vector2& size);
  void CreateGrid(const Vector2& size, int columns, int rows);
  void UpdatePosAndRot(const LogicObjectBase& target, float ground);
  void UpdateGroundHeightOffset(float ground);
  void RefreshHaloMaterial();

  Lease<LogicObjectBase> m_target;
  std::vector<std::string> m_paths;
  std::vector<Ref<Engine::Material>> m_mats;
  float m_yOffset = 0.f;
  bool m_isRotByTarget = false;
  bool m_isAlawysOnGround = false;
  Ref<Engine::Node> m_renderObject;
  Ref<Engine::Node> m_halo;
  Ref<Engine::MeshRenderer> m_meshRenderer;
  Ref<Engine::Mesh> m_mesh;
  std::vector<Vector3> m_vertices;
};

}  // namespace FootHalo

#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Mesh;
class Texture;
}  // namespace Engine

/// A drawn thing that code places, turns, scales, shows and tints through its node.
class RenderElement : public Engine::Component {
 public:
  /// Destroys the node.
  void Release();
  void SetStatic(bool isStatic);
  /// Whether the node itself is switched on.
  PROPERTY bool Visible() const;
  void set_Visible(bool value);
  /// Does nothing here.
  virtual void SetColor(float r, float g, float b, float a);
  /// The world box of the node's mesh. False, and the outputs untouched, when the node has no mesh filter.
  bool GetBounds(OUT Vector3& min, OUT Vector3& max) const;

  // Local values.
  void GetPosition(OUT float& x, OUT float& y, OUT float& z) const;
  void SetPosition(float x, float y, float z);
  void SetRotate(const Quaternion& rotation);
  void SetRotate(float x, float y, float z);
  void SetScale(float x, float y, float z);
  void SetScale(float scale) { SetScale(scale, scale, scale); }
};

namespace TinyCore {

/// Up to 8000 coloured boxes in one mesh and one draw. Boxes are added until `End` hands them to the mesh; `Clean`
/// forgets them, though they stay drawn until the next box and `End`.
class StaticCubeSets final : public RenderElement {
 public:
  static constexpr int kMaxCubes = 8000;
  static constexpr int kVerticesPerCube = 8;
  static constexpr int kIndicesPerCube = 36;

  StaticCubeSets();

  void SetColor(float r, float g, float b, float a) override;
  /// False, after handing what there is to the mesh, once all 8000 boxes are in use.
  bool AddCube(const Vector3& center, const Vector3& extents, const Color32& color);
  /// Hands the boxes added since the last time to the mesh.
  void End();
  void Clean();
  void CreateMesh();
  /// On the shader of that name, else on "Diffuse", with the texture as "_MainTex".
  static Ref<Engine::Material> CreateMaterial(const std::string& shader, const Ref<Engine::Texture>& texture);

  PROPERTY int cubeCount() const { return m_iCubeIndex / kVerticesPerCube; }
  NATIVE const Ref<Engine::Mesh>& mesh() const { return m_DrawMesh; }

  STORED Ref<Engine::Material> m_MeshMaterial;

 private:
  Ref<Engine::Mesh> m_DrawMesh;
  std::vector<Vector3> m_MeshVertexs;
  std::vector<Vector2> m_UVs;
  std::vector<Color32> m_MeshClrs;
  std::vector<int> m_MeshIndices;
  bool m_bVertexDirty = false;
  int m_iCubeIndex = 0;
};

}  // namespace TinyCore

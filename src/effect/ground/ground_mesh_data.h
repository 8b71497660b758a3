#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/vector.h"

namespace Engine {
class Material;
}

namespace GroundMesh {

enum class GroundMeshType { NONE = 0, CIRCLE = 1, RECTANGLE = 2 };

/// How the fill grows: not at all, from the centre, or (a rectangle) in length from its near edge.
enum class GroundMeshScaleType { NONE = 0, INTOOUT = 1, FRONTTOBACK = 2 };

/// One of a marker's two materials. That of the fill also holds the shape.
class GroundMeshData final : public Object {
 public:
  using LoadMaterialFunc = Delegate<Ref<Engine::Material>(GroundMeshData& data)>;
  using DestoryMaterialFunc = Delegate<void(GroundMeshData& data, const Ref<Engine::Material>& material)>;
  using OnLoadMaterialSuccessFunc = Delegate<void(const Ref<Object>& resObj)>;

  /// The kind under which markers' render roots are pooled.
  static constexpr std::string_view TYPE_STRING = "GroundMeshObject";
  /// Gives the material at once, or else calls `OnLoadSuccess` when it has it.
  static inline LoadMaterialFunc LoadMaterialRes;
  /// Takes a loaded material back, or withdraws the request.
  static inline DestoryMaterialFunc DestoryMaterialRes;
  /// Points both hooks at the instantiation pool.
  NATIVE static void InstallHooks();

  /// These two do nothing without a path or a hook.
  void LoadMaterial();
  void DestoryMaterial(const Ref<Engine::Material>& material);
  void OnLoadSuccess(const Ref<Object>& resObj);
  /// The part of the marker then never shows.
  void OnLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);
  void Reset();

  PROPERTY const std::string& ResPath() const { return resPath; }
  PROPERTY bool IsLoaded() const { return m_bIsLoaded; }
  PROPERTY bool CanPool() const { return bCanPool; }

  Vector3 startPos;
  Vector3 forward;
  float width = 0.f;
  /// A rectangle's length.
  float height = 0.f;
  float beginTime = 0.f;
  float duration = 0.f;
  float radius = 0.f;
  /// A sector's opening, in degrees.
  float angle = 0.f;
  bool m_bIsLoaded = false;
  std::string resPath;
  bool bCanPool = false;
  GroundMeshType meshType = GroundMeshType::NONE;
  GroundMeshScaleType scaleType = GroundMeshScaleType::INTOOUT;
  OnLoadMaterialSuccessFunc OnLoadMaterialSuccess;
};

}  // namespace GroundMesh

using GroundMesh::GroundMeshData;

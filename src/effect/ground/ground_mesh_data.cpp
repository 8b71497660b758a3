/*
 * Carries a marker's material request to the instantiation pool and the answer back. Once
 * `InstallHooks` has run, `LoadMaterial` sends the request, and the pool answers through
 * `MaterailLoaded`, which passes a material on to `OnLoadMaterialSuccess`.
 */
#include "effect/ground/ground_mesh_data.h"

#include "engine/render/material/material.h"
#include "logic/spawn/asyn_load_mono_pool.h"

using Engine::Material;

namespace GroundMesh {
namespace {

Ref<const Type> MaterialType() { return &TypeOf<Material>(); }

void MaterailLoaded(const std::string& fileName, const Ref<Object>& resObj, const Any& meshData) {
  const auto data = meshData.As<Ref<GroundMeshData>>();
  if (Cast<Material>(resObj)) return data->OnLoadSuccess(resObj);
  // An object of another type goes back to the pool before the error is reported.
  if (resObj) AsynLoadMonoPool::Instance().DestoryObject(fileName, MaterialType(), resObj, false);
  data->OnLoadError(fileName, resObj, "Async MaterailLoaded sucess. attachObject is null");
}

Ref<Material> LoadGroundMeshMaterial(GroundMeshData& data) {
  AsynLoadMonoPool::Instance().RequestObject(data.resPath, MaterialType(), MaterailLoaded, &data, false);
  // Null tells `LoadMaterial` to leave the report to the callback, so success is not reported
  // twice.
  return nullptr;
}

void DestoryGroundMeshMaterial(GroundMeshData& data, const Ref<Material>& material) {
  AsynLoadMonoPool& pool = AsynLoadMonoPool::Instance();
  if (data.m_bIsLoaded) {
    pool.DestoryObject(data.resPath, MaterialType(), material, data.bCanPool);
  } else {
    // The cancel repeats the path, type, callback and data of the request, so `resPath` must not
    // change while one is pending.
    pool.CancelRequestObject(data.resPath, MaterialType(), MaterailLoaded, &data);
  }
}

}  // namespace

void GroundMeshData::InstallHooks() {
  LoadMaterialRes = LoadGroundMeshMaterial;
  DestoryMaterialRes = DestoryGroundMeshMaterial;
}

void GroundMeshData::LoadMaterial() {
  if (!LoadMaterialRes || resPath.empty()) return;
  if (const Ref<Material> material = LoadMaterialRes(*this)) OnLoadSuccess(material);
}

void GroundMeshData::DestoryMaterial(const Ref<Material>& material) {
  if (!resPath.empty()) DestoryMaterialRes.TryInvoke(*this, material);
}

void GroundMeshData::OnLoadSuccess(const Ref<Object>& resObj) { OnLoadMaterialSuccess.TryInvoke(resObj); }

void GroundMeshData::OnLoadError(const std::string&, const Any&, const std::string&) {}

// `DestoryMaterial` has to come before this, because it does nothing once the path is empty.
void GroundMeshData::Reset() {
  meshType = GroundMeshType::NONE;
  scaleType = GroundMeshScaleType::INTOOUT;
  resPath.clear();
  width = height = radius = angle = 0.f;
  startPos = Vector3::zero;
  m_bIsLoaded = false;
  OnLoadMaterialSuccess = nullptr;
}

}  // namespace GroundMesh

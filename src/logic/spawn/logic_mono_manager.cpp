/*
 * Connects model objects to the instance pool. `Init` installs the hooks, through which a model's
 * request, return, swap or cancellation becomes a pool call for a node. The pool answers through
 * `ModleLoaded`, which offers the instance to the model that travelled along as the parameter.
 */
#include "logic/spawn/logic_mono_manager.h"

#include "engine/scene/node.h"
#include "logic/spawn/asyn_load_mono_pool.h"

namespace MonoDispatch {
namespace {

AsynLoadMonoPool& Pool() { return AsynLoadMonoPool::Instance(); }
Ref<const Type> NodeType() { return &TypeOf<Engine::Node>(); }

}  // namespace

void LogicMonoManager::Init() {
  Pool().Start();
  ModelData::LoadModelRes = {this, &LogicMonoManager::LoadModelRes};
  ModelData::DestoryModelRes = {this, &LogicMonoManager::DestoryModelRes};
  ModelData::ReplaceModleRes = {this, &LogicMonoManager::ReplaceModleRes};
  ModelData::CancleRequestRes = {this, &LogicMonoManager::CancleRequestRes};
}

Ref<Engine::Node> LogicMonoManager::LoadModelRes(const std::string&, ModelObject& obj) {
  Pool().RequestObject(obj.MData().RequestResPath(), NodeType(), {this, &LogicMonoManager::ModleLoaded}, &obj,
                       obj.MData().bCreateImmd());
  return nullptr;
}

void LogicMonoManager::DestoryModelRes(ModelObject& obj) {
  Pool().DestoryObject(obj.MData().ResPath(), NodeType(), obj.MainBody(), obj.MData().bCanPool());
}

// Differs from `DestoryModelRes` only in the path: the body goes back under `ReplacePath`.
void LogicMonoManager::ReplaceModleRes(ModelObject& obj) {
  Pool().DestoryObject(obj.MData().ReplacePath(), NodeType(), obj.MainBody(), obj.MData().bCanPool());
}

void LogicMonoManager::CancleRequestRes(ModelObject& obj) {
  // Path, type, callback and model must equal those given in `LoadModelRes`, since the pool finds
  // the request by them.
  Pool().CancelRequestObject(obj.MData().RequestResPath(), NodeType(), {this, &LogicMonoManager::ModleLoaded}, &obj);
}

void LogicMonoManager::ModleLoaded(const std::string& fileName, const Ref<Object>& resObj, const Any& mo) {
  const auto model = mo.As<Ref<ModelObject>>();
  if (!resObj) return model->OnLoadError(fileName, nullptr, "Async ModleLoaded sucess. attachObject is null");
  if (model->OnLoadSuccess(resObj)) return;

  // The model refused the instance, so it goes back unpooled.
  Pool().DestoryObject(fileName, NodeType(), resObj, false);
  // A model that meanwhile asks for another path is not told of this failure.
  if (model->MData().RequestResPath() == fileName) model->OnLoadError(fileName, resObj, "the resource is not a model");
}

}  // namespace MonoDispatch

#pragma once

#include "core/core_singleton.h"
#include "logic/model/model_object.h"

namespace MonoDispatch {

/// Gives model objects their bodies from `AsynLoadMonoPool`.
class LogicMonoManager final : public CoreSingleton<LogicMonoManager> {
 public:
  /// Starts the pool, and points the hooks of `ModelData` at the four methods below.
  void Init();

  /// Gives nothing: the body comes through `ModleLoaded`, possibly inside this call.
  Ref<Engine::Node> LoadModelRes(const std::string& strPath, ModelObject& obj);
  void DestoryModelRes(ModelObject& obj);
  void ReplaceModleRes(ModelObject& obj);
  void CancleRequestRes(ModelObject& obj);

  void ModleLoaded(const std::string& fileName, const Ref<Object>& resObj, const Any& mo);
};

}  // namespace MonoDispatch

using MonoDispatch::LogicMonoManager;

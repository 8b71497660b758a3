#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/scene/engine_object.h"

namespace Engine {
class Node;
}

/// A script's own copy of one asset of the scene bundles. The bundle stays loaded until `UnLoadRes`.
class AsynLogicObject final : public Object {
 public:
  using AsyncLoadSuccess = Action;

  /// Asks for it at once: a material when `type` is "Material", else a node. An asset that is at hand arrives inside
  /// this call, so look at `ResObject` before waiting for `AsyncLoadEnd`.
  AsynLogicObject(std::string name, const std::optional<std::string>& type);

  PROPERTY const Ref<Engine::EngineObject>& ResObject() const { return m_ResObject; }
  PROPERTY Ref<Engine::Node> ResGameObject() const;
  /// Destroys the copy. An asset that is still on its way is declined.
  void UnLoadRes();

  bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, const Any& attachObject);
  void AsyncLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);

  /// Called when the copy has been made. It stays set until `UnLoadRes`.
  AsyncLoadSuccess AsyncLoadEnd;

 private:
  enum class State { Waiting, Holding, Done };

  std::string m_strName;
  State m_state = State::Waiting;
  Ref<Engine::EngineObject> m_ResObject;
};

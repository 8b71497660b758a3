#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/vector.h"

namespace Engine {
class Node;
}

namespace Logic::Mono {

class ModelObject;

/// Which resource a model object shows or waits for. Its hooks are the logic layer's only way to the resource system;
/// `LogicMonoManager` fills them, and one that is empty is skipped.
class ModelData final : public Object {
 public:
  using LoadModelCallBack = Delegate<Ref<Engine::Node>(const std::string& strPath, ModelObject& mo)>;
  using DestoryModleFunc = Delegate<void(ModelObject& obj)>;
  using ReplaceModleFunc = DestoryModleFunc;
  using CancleRequestFunc = DestoryModleFunc;

  /// Starts loading. Gives a body to attach at once, or else calls `OnLoadSuccess` or `OnLoadError`, now or later.
  static inline LoadModelCallBack LoadModelRes;
  /// Takes back the main body, which came from `ResPath`.
  static inline DestoryModleFunc DestoryModelRes;
  /// Takes back the main body that is being replaced, which came from `ReplacePath`.
  static inline ReplaceModleFunc ReplaceModleRes;
  /// Withdraws the request for `RequestResPath`.
  static inline CancleRequestFunc CancleRequestRes;

  /// Empty when no request is pending.
  PROPERTY const std::string& RequestResPath() const { return m_RequestResPath; }
  /// Of the attached body.
  PROPERTY const std::string& ResPath() const { return m_ResPath; }
  PROPERTY const std::string& ReplacePath() const { return m_ReplacePath; }
  PROPERTY bool IsLoaded() const { return m_bIsLoaded; }
  /// Whether the body and the render root may be reused.
  PROPERTY bool bCanPool() const { return m_bCanPool; }
  void set_bCanPool(bool value) { m_bCanPool = value; }
  /// Whether a loaded model is instantiated without waiting its turn.
  PROPERTY bool bCreateImmd() const { return m_bCreateImmd; }
  void set_bCreateImmd(bool value) { m_bCreateImmd = value; }

  /// Back to how it was made, except that `bCreateImmd` goes off.
  void Reset();

 private:
  friend class ModelObject;

  bool m_bCanPool = false;
  bool m_bCreateImmd = true;
  bool m_bIsLoaded = false;
  bool m_bIsReplace = false;
  Vector3 m_ResScale;  ///< the body's own, put back when it leaves
  std::string m_RequestResPath;
  std::string m_ResPath;
  std::string m_ReplacePath;
  std::string m_strObjectName;
  int m_Layer = -1;
};

}  // namespace Logic::Mono

using Logic::Mono::ModelData;

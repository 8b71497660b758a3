#pragma once

#include "resource/load/load_types.h"

/// An object that waits for something from a bundle.
class IAsynLoadObject {
 public:
  /// True keeps the bundle referenced.
  virtual bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, const Any& iParameter) = 0;
  virtual void AsyncLoadError(const std::string& strFileName, const Any& attachObject,
                              const std::string& strErrorInfo) = 0;

  /// The loader's callbacks for a request whose attach object is one of these.
  NATIVE static bool AsynLoadObjectLoaded(const Ref<Object>& resObj, const std::string& strObjectName,
                                          const Any& attachObject);
  NATIVE static void AsynLoadObjectError(const std::string& strFileName, const Any& attachObject,
                                         const std::string& strErrorInfo);

 protected:
  virtual ~IAsynLoadObject() = default;
};

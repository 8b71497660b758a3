/*
 * Passes the outcome of a load on to the receiver that travels as its attachment. If the
 * attachment is no IAsynLoadObject, a result returns false and an error is dropped.
 */
#include "resource/load/asyn_load_object.h"

bool IAsynLoadObject::AsynLoadObjectLoaded(const Ref<Object>& resObj, const std::string& strObjectName,
                                           const Any& attachObject) {
  const auto receiver = attachObject.AsObject<IAsynLoadObject>();
  // The receiver itself filled the attachment, so it is passed an empty one.
  return receiver && receiver->AsyncLoadNotify(resObj, strObjectName, {});
}

void IAsynLoadObject::AsynLoadObjectError(const std::string& strFileName, const Any& attachObject,
                                          const std::string& strErrorInfo) {
  if (const auto receiver = attachObject.AsObject<IAsynLoadObject>()) {
    receiver->AsyncLoadError(strFileName, {}, strErrorInfo);
  }
}

#pragma once

#include "core/core_singleton.h"
#include "resource/load/load_types.h"

namespace ResourceLoad {

class AsyncloadDependentItem;

/// The one door to the objects in bundles, for the main thread. A bundle is named by an asset root, which is empty or
/// has a registered manifest, and a name below it.
///
/// Callbacks run in a later frame, or inside the request when the answer is at hand.
class AsyncLoadInterface final : public CoreSingleton<AsyncLoadInterface> {
 public:
  /// Downloads the bundle and its dependencies where needed. Equal requests share one load, with the type and the
  /// priority of the first. A sub-name or type that matches nothing gives the bundle's main object. A bundle that
  /// failed keeps failing until it is unloaded.
  void LoadResource(const std::string& abmRootPath, const std::string& bundleName, const std::string& subName,
                    const ResType& resType, int priority, const OnSuccess& succFunc, const Any& succAttachObject = {},
                    const OnError& errorFunc = nullptr, const Any& erroAttachObject = {});
  /// Gives the list of all objects. The caller gives up the buffer.
  void LoadResourceFromBytes(const std::string& bundleName, const Ref<Memory::MemoryBuffer>& buff, int priority,
                             const OnSuccess& succFunc, const Any& succAttachObject = {},
                             const OnError& errorFunc = nullptr, const Any& erroAttachObject = {});
  /// Withdraws one caller or, without `succFunc`, all of them. The load goes on.
  void StopLoadResource(const std::string& abmRootPath, const std::string& bundleName, const std::string& subName,
                        const OnSuccess& succFunc, const Any& succAttachObject = {}, const OnError& errorFunc = nullptr,
                        const Any& erroAttachObject = {});
  /// Gives up one reference in the next update. With the last, the bundle's objects are destroyed.
  void UnLoadResource(const std::string& abmRootPath, const std::string& bundleName);

  /// These two take the whole name of a local file, and know nothing of dependencies. Any failure gives nothing.
  Ref<Object> SyncLoadResource(const std::string& abmRootPath, const std::string& bundleName,
                               const std::string& subName, const ResType& resType);
  void SyncUnloadResource(const std::string& bundleName);

  /// Pins a bundle that was requested, and its dependencies, for the whole run.
  void SetNeverRelease(const std::string& abmRootPath, const std::string& bundleName);
  Ref<AsyncloadDependentItem> GetAsyncloadDependentItem(const std::string& abmRootPath, const std::string& bundleName);

  /// How many bundles are being fetched and opened, and how many load their objects, at a time: 16 each at first.
  void SetMaxAsyncCreateCount(int count);
  void SetMaxAsyncloadCount(int count);

  /// Whether the steps of each load are logged.
  PROPERTY bool IsLog() const;
  void set_IsLog(bool value);

 private:
  friend CoreSingleton;
  AsyncLoadInterface() = default;
};

}  // namespace ResourceLoad

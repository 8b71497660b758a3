#pragma once

#include "base/list.h"
#include "resource/load/asyncload_item_base.h"
#include "resource/load/load_types.h"

namespace Engine {
class AssetBundle;
class BundleLoadOperation;
class BundleOpenOperation;
class EngineObject;
}  // namespace Engine

namespace ResourceLoad {

class AsyncloadDependentItem;

using OnAsyncLoadDependentBundleSuccess = Delegate<void(const Ref<AsyncloadDependentItem>& item)>;
using OnAsyncLoadDependentAssetSuccess = OnAsyncLoadDependentBundleSuccess;
using OnAsyncLoadDependentError = Delegate<void(const Ref<AsyncloadDependentItem>& item, const std::string& error)>;
using GetAsyncLoadPriority = Delegate<int()>;

/// One bundle file, asked for directly or as a dependency. It opens the bundle, loads its objects when they are wanted
/// and counts who needs it. `AsyncLoadDependentManager` owns it and gives it its turns.
class AsyncloadDependentItem final : public IAsyncloadItem {
 public:
  using Hook = Delegate<void(const Ref<AsyncloadDependentItem>& item)>;
  using EndHook = Delegate<void(const Ref<AsyncloadDependentItem>& item, EAsyncloadOperate outcome)>;

  // The manager's constructor fills these.
  static inline Hook UnloadDependent;
  static inline Hook ReadyToLoadAsset;
  static inline Hook PriorityChanged;
  static inline EndHook AsyncCreateOperateEnd;
  static inline EndHook AsyncLoadOperateEnd;

  static constexpr int c_iBufferSize = 1 << 20;
  /// Replaces an array that is too short by an empty one that is longer by whole steps of `c_iBufferSize`.
  static void AllocBuffer(int length, Ref<ByteArray>& buffer);

  void Init() override;
  /// Unloads the bundle and destroys everything that was loaded from it.
  void Release() override;

  // Each callback is listed once, and called once.
  void OnCreateBundleSuccess(const OnAsyncLoadDependentBundleSuccess& callback);
  void OnLoadAssetSuccess(const OnAsyncLoadDependentAssetSuccess& callback);
  void RemoveOnLoadAssetSuccess(const OnAsyncLoadDependentAssetSuccess& callback);
  void OnError(const OnAsyncLoadDependentError& callback);
  /// Takes back what a request registered through the manager.
  NATIVE void Withdraw(const OnAsyncLoadDependentBundleSuccess& onBundle, const OnAsyncLoadDependentError& onError,
                       const GetAsyncLoadPriority& getter);

  /// The bundle is as urgent as the most urgent of its requests.
  void AddPriority(const GetAsyncLoadPriority& getter);
  int GetMaxPriority() const;
  PROPERTY int priority() const { return m_Priority; }
  /// A different value is not stored: it makes the item ask its requests again.
  void set_priority(int value);

  void StartSyncLaod();
  void StartCreate();
  /// The answer of `ResourceLoadGlobal::ReadFilePath`.
  void ReadFilePathComplete(const std::optional<std::string>& path);
  /// Asks for a turn to load the objects; `StartLoad` is that turn.
  void ReadyLoadAsset();
  void StartLoad();
  void Update();
  /// Does nothing: what was started runs to its end.
  void Stop();
  /// Ends in `Error`, and tells those who wait.
  void OperateError(const std::string& error);

  /// The first object of exactly that type and, unless `subName` is empty, of that name. Failing that, the main object.
  Ref<Object> GetAssetResource(const std::string& subName, const ResType& resType) const;

  void AddRunningCount();
  void RemoveRunningCount();
  void AddQuoteount();
  /// Gives up `num` references, and unloads when nothing needs the bundle. Tells whether it had a reference before.
  bool UnLoad(int num);
  bool CheckUnLoad() const;
  bool CheckAndUnLoad();
  /// Unloads whatever the counts; with `isRelease`, even when it is pinned.
  void UnLoading(bool isRelease);

  /// Pins the bundle and all that it depends on. Clearing it frees only this one.
  PROPERTY bool neverRelease() const { return _neverRelease; }
  void set_neverRelease(bool value);
  /// Known once the bundle itself was requested and all of them exist.
  PROPERTY const std::vector<Ref<AsyncloadDependentItem>>& DependentItems() const { return _DependentItems; }
  void set_DependentItems(std::vector<Ref<AsyncloadDependentItem>> items);
  void UpdateReleaseState();

  PROPERTY const Ref<Engine::AssetBundle>& Ab() const { return m_ab; }
  PROPERTY bool IsBundleCreated() const { return m_IsBundleCreated; }
  PROPERTY bool IsAssetLoaded() const { return m_IsAssetLoaded; }

  bool m_IsSync = false;
  /// False when the first requester wanted only the bundle.
  bool m_NeedLoadAsset = false;
  /// The bundle's bytes, when it comes from memory. The item owns them.
  Ref<Memory::MemoryBuffer> m_Buff;

  // The bundle stays while any of these is above 0.
  int m_iQuoteount = 0;            ///< references that users hold
  int m_iRunningCount = 0;         ///< requests in flight
  int ParentDependentItemNum = 0;  ///< registrations as a dependency

  float m_DownloadEndTime = 0.f;
  float m_LoadAssetStartTime = 0.f;
  /// The main object; the bundle itself while no objects are wanted.
  Ref<Engine::EngineObject> m_ResObj;
  Ref<List<Ref<Engine::EngineObject>>> m_ResObjs;

 private:
  void CreateABComplete(const Ref<Engine::BundleOpenOperation>& operation);
  void CreateBundleSuccess();
  void FailCreation(const std::string& error);
  void UpdateLoading();
  void LoadAssetComplete(const std::vector<Ref<Engine::EngineObject>>& all);
  void SetBundleResource(const std::vector<Ref<Engine::EngineObject>>& all);
  void LoadAssetSuccess();
  void RefreshPriority();
  void Trace(std::string_view step) const;

  Ref<Engine::AssetBundle> m_ab;
  bool m_IsBundleCreated = false;
  bool m_IsAssetLoaded = false;
  bool _neverRelease = false;
  std::vector<Ref<AsyncloadDependentItem>> _DependentItems;

  Ref<Engine::BundleOpenOperation> m_AssetBundleCreateRequest;
  Ref<Engine::BundleLoadOperation> m_AssetBundleLoadRequest;

  std::vector<OnAsyncLoadDependentBundleSuccess> m_ltCreateBundleSucc;
  std::vector<OnAsyncLoadDependentAssetSuccess> m_ltLoadAssetSucc;
  std::vector<OnAsyncLoadDependentError> m_ltErr;
  std::vector<GetAsyncLoadPriority> m_ltPriority;
};

}  // namespace ResourceLoad

#pragma once

#include "base/delegate.h"
#include "core/memory/memory_buffer.h"
#include "resource/download/download_pool.h"
#include "resource/version/download_res_version.h"

namespace Download {

class DownloadItem;

/// There is a buffer only if one was asked for and the file had to be fetched. Each receiver owns the one it gets.
using OnDownloadDispatchSuccess =
    Delegate<void(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer, const Any& attachObject)>;
using OnDownloadDispatchError =
    Delegate<void(const std::string& fileName, const Any& attachObject, const std::string& errorInfo)>;
using OnDownloadDispatchProgress = Delegate<void(float progress, const Any& attachObject)>;

/// One resource file on its way into the data directory, with everybody who waits for it. They are called once, in the
/// order they came. By then the item is finished with, so a request from inside a callback gets a new one.
class DownloadDispatchItem final : public IDownloadItem {
 public:
  using OperateCompletedDelegate = Delegate<void(const Ref<DownloadDispatchItem>& item)>;
  /// Takes an item back when it is finished with.
  static inline OperateCompletedDelegate CompletedCallBack;

  /// Empty once it is finished with.
  PROPERTY const std::string& FileName() const;
  PROPERTY int priority() const;
  void set_priority(int priority);
  /// The listed length; 0 before `Start`.
  PROPERTY int Size() const;

  // These give the item, so that calls chain.
  Ref<DownloadDispatchItem> OnSuccess(const OnDownloadDispatchSuccess& callback, const Any& attachObject = {});
  Ref<DownloadDispatchItem> OnError(const OnDownloadDispatchError& callback, const Any& attachObject = {});
  Ref<DownloadDispatchItem> OnProgress(const OnDownloadDispatchProgress& callback, const Any& attachObject = {});
  /// Lifts the limit on tries, but not the one on errors.
  Ref<DownloadDispatchItem> OnAlwaysRetry();
  /// Only the first call counts. A file that is current, or not listed, is answered inside it. An attempt that gets no
  /// byte for `timerOut` seconds is given up.
  Ref<DownloadDispatchItem> Start(bool useMemoryBuffer, float timerOut);

  /// Ends the download for everybody, and calls nobody.
  void Stop();
  /// Removes the callbacks that were added with this object, and stops if they were the last. Tells if there were any.
  NATIVE bool Withdraw(const Any& attachObject);
  /// Moves the download to the front of the waiting list.
  void StickDownload();
  /// Writes the name and who waits for it to the log, and gives nothing.
  std::optional<std::string> ToString() const;

  void Init() override;
  void Release() override;

 private:
  friend class DownloadDispatch;

  template <class Callback>
  struct Listener {
    Callback callback;
    Any attachObject;
  };

  void QueueDownload(bool useMemoryBuffer, float timerOut);
  void DownloadCompleted(const Ref<DownloadItem>& item);
  void WriteFileCompleted(const std::string& name);
  void DownloadError(const Ref<DownloadItem>& item, const std::string& errorInfo);
  void DownloadProgress(float progress);

  std::string m_FileName;
  int m_iPriority = 0;
  bool m_bAlwasRetry = false;
  Ref<DownloadResVersion::stFileVersion> m_stFileVersion;
  Ref<DownloadItem> m_item;
  std::vector<Listener<OnDownloadDispatchSuccess>> m_ltSuccess;
  std::vector<Listener<OnDownloadDispatchError>> m_ltError;
  std::vector<Listener<OnDownloadDispatchProgress>> m_ltProgress;
};

/// Fetches the files of the version list by name, so that all who want one file share one download.
class DownloadDispatch final : public CoreSingleton<DownloadDispatch> {
 public:
  // Names are appended to the roots as they are, so each ends in "/".
  /// Serves every file whole, as long as there is no big archive.
  void SetResRoot(const std::string& url);
  /// Serves files as ranges of "V<version>/ResData.bytes".
  void SetBigFileURL(const std::string& url);
  /// Serves the files that the application ships, beside a big archive.
  void SetPublishFileURL(const std::string& url);

  /// The item that is fetching the name, or a new one.
  Ref<DownloadDispatchItem> GetResource(const std::string& name);
  /// Absent when nobody is fetching the name.
  Ref<DownloadDispatchItem> GetItem(const std::string& name) const;
  /// Releases the item and frees its name.
  void OperateComplete(const Ref<DownloadDispatchItem>& item);

  /// Empty for an entry with an unknown flag.
  std::string GetFileURL(const DownloadResVersion::stFileVersion& fileVersion) const;
  bool IsHaveRange(const DownloadResVersion::stFileVersion& fileVersion) const;
  /// Every file is.
  bool IsSaveFile(const Ref<DownloadResVersion::stFileVersion>& fileVersion) const;
  /// Whole seconds since 1970.
  std::string GetUTCTime() const;

  int GetPoolCount() const;
  int GetNowCount() const;
  void ClearMemory();
  /// Drops every fetch under way, and its listeners, without calling them: what a client run asked for ends with it.
  NATIVE void EndRun();

 private:
  friend CoreSingleton;
  friend class DownloadGlobal;
  DownloadDispatch();

  DownloadPool<DownloadDispatchItem> m_pool;
  std::unordered_map<std::string, Ref<DownloadDispatchItem>> m_items;
  std::string m_strResRoot;
  std::string m_strBigFileURL;
  std::string m_strPublishFileURL;
  std::string m_strURLExtend;  ///< differs from run to run, to get past caches
};

}  // namespace Download

#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "core/memory/address_set.h"
#include "core/memory/object_poll.h"

namespace MonoDispatch {

/// Gets the new or reused instance, or nothing after a failed load.
using SpawnObjectRequested = Delegate<void(const std::string& fileName, const Ref<Object>& go, const Any& param)>;

/// A request for an instance that has not been answered yet.
struct SpawnRequestData final : Object {
  /// With room for a path, since a record serves one resource after another.
  SpawnRequestData() { fileName.reserve(63); }
  void Reset();

  std::string fileName;
  Ref<const Type> type;
  SpawnObjectRequested callback;
  Any param;
  Ref<Object> obj;  ///< the asset, once it has loaded
  bool createImmd = false;
};

/// An instance that was given back.
struct SpawnDestoryData final : Object {
  SpawnDestoryData() { fileName.reserve(63); }
  void Reset();

  std::string fileName;
  Ref<const Type> type;
  Ref<Object> obj;
};

/// The limits and the queues of `AsynLoadMonoPool`.
class AsynLoadMonoPoolData final : public Object {
 public:
  /// Makes the records of as many given-back instances as it keeps at once, and as many more.
  AsynLoadMonoPoolData();
  /// Instances beyond this many are destroyed, a few at a time. Setting it puts the hard limit 10 higher, and keeps no
  /// spares at 0.
  PROPERTY uint32_t iMaxAmount() const { return m_iMaxAmount; }
  void set_iMaxAmount(uint32_t amount);

  /// The files whose bundles somebody else keeps loaded. `Check` is true for a file that is not listed.
  void AddUnloadResource(const std::string& fileName);
  void RemoveUnloadResource(const std::string& fileName);
  void ClearUnloadResource();
  bool CheckUnloadResource(const std::string& fileName) const;

  /// The files whose requests never wait for their turn. `Check` is true for a file that is not listed.
  void AddNotWaitRequest(const std::string& fileName);
  void RemoveNotWaitRequest(const std::string& fileName);
  bool CheckNotWaitRequest(const std::string& fileName) const;

  Ref<SpawnRequestData> GetRequestData();
  void RecorveRequestData(SpawnRequestData& record);
  Ref<SpawnDestoryData> GetDestoryData();
  void RecorveDestoryData(SpawnDestoryData& record);

  /// One waiting request is instantiated every this many frames.
  uint32_t m_iLoadFrame = 1;
  /// Up to `m_iCullMaxCount` instances are destroyed every this many frames.
  uint32_t m_iCullFrame = 2;
  uint32_t m_iCullMaxCount = 5;

 private:
  friend class AsynLoadMonoPool;

  using Requests = std::vector<Ref<SpawnRequestData>>;
  using Instances = std::vector<Ref<SpawnDestoryData>>;

  /// A scene that empties gives back hundreds of instances in one frame, which wait for the culls a few at a time, so
  /// their records are kept for the next time.
  static constexpr int kDestoryRecordCache = 1000;
  /// Spares are kept apart from the instances pooled for reuse: a crowd's casts give back tens of copies of one effect
  /// at a time, and a copy reset costs far less than a new one.
  static constexpr uint32_t kMostSpares = 100;

  uint32_t m_iMaxAmount = 15;
  uint32_t m_iTotalAmount = 20;
  SimpleObjectPoll<SpawnRequestData> m_RequestPool;
  SimpleObjectPoll<SpawnDestoryData> m_DestoryPool{kDestoryRecordCache};
  // Oldest first.
  Requests m_ltRequesting;
  Requests m_ltWaitRequest;
  Instances m_ltSaveData;
  Instances m_ltWaitDestory;
  /// Given-back copies of nodes, which the next copy of the same asset reuses once they are reset to a fresh copy's
  /// state: those given back unpooled, and the pooled ones beyond the limit. At most `m_iMaxSpares`.
  Instances m_ltSpareData;
  uint32_t m_iMaxSpares = kMostSpares;
  /// The instances of the three lists of given-back ones.
  AddressSet m_held;
  uint32_t m_iLoadFrameIndex = 0;
  uint32_t m_iCullFrameIndex = 0;
  std::set<std::string> m_ltUnloadFiles;
  std::set<std::string> m_ltNotWaitRequest;
};

}  // namespace MonoDispatch

/*
 * Answers requests for objects by name and type, and takes instances back for later use. A request
 * is met from the saved instances if one matches; otherwise it goes to the loader, and its answer
 * is given at once or queued for a later frame. Returned instances are saved for reuse as they
 * are, kept as spares that are reset against a newly loaded asset, or left to be destroyed. A
 * listed instance goes with a reference on its bundle, which is given up when the instance is
 * destroyed. Records are recycled, so what is still needed must be taken out first.
 */
#include "logic/spawn/asyn_load_mono_pool.h"

#include <algorithm>

#include "base/exact_cast.h"
#include "core/frame/updater_manager.h"
#include "core/log/log_system.h"
#include "engine/render/material/material.h"
#include "engine/scene/clone_reset.h"
#include "engine/scene/node.h"
#include "logic/internal/spare_text.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_manifest.h"

using Engine::Material;
using Engine::Node;

namespace MonoDispatch {
namespace {

constexpr const char* kRoot = ResLoadManifest::SCENE_ASSETBUNDLE_ROOT;

ResourceLoad::AsyncLoadInterface& Loader() { return ResourceLoad::AsyncLoadInterface::Instance(); }

/// Takes the first record that matches out of the queue.
template <class T, class Test>
Ref<T> TakeFirst(std::vector<Ref<T>>& queue, Test test) {
  const auto found = std::ranges::find_if(queue, [&](const Ref<T>& record) { return test(*record); });
  if (found == queue.end()) return nullptr;
  // Moved out first, because the erase closes the gap. The others keep their order, so the front
  // stays the oldest.
  Ref<T> record = std::move(*found);
  queue.erase(found);
  return record;
}

template <class T>
Ref<T> TakeOldest(std::vector<Ref<T>>& queue) {
  return TakeFirst(queue, [](const T&) { return true; });
}

/// Counts a frame, and tells whether a period is full.
bool IsDue(uint32_t& frameIndex, uint32_t period) {
  // With a period of 3 the index runs 1, 2, 0, so each third call is due. With 0 it just counts
  // on, and is due only when the 32 bits wrap.
  ++frameIndex;
  if (period != 0) frameIndex %= period;
  return frameIndex == 0;
}

Ref<Object> Instantiate(const Ref<Object>& asset) {
  if (const auto material = Cast<Material>(asset)) return New<Material>(material);
  const auto node = Cast<Node>(asset);
  // Other kinds of asset are handed out themselves and shared, which is why `DestroyInstance`
  // touches only nodes and materials.
  if (!node) return asset;
  const Ref<Node> copy = node->Clone();
  copy->MarkPersistent();
  return copy;
}

void DestroyInstance(const Ref<Object>& instance) {
  if (Cast<Node>(instance) || Cast<Material>(instance)) Cast<Engine::EngineObject>(instance)->DestroyNow();
}

}  // namespace

void AsynLoadMonoPool::Start() {
  UpdaterManager::Instance()->RegisterUpdater({this, &AsynLoadMonoPool::Update}, "AsynLoadMonoPool");
}

void AsynLoadMonoPool::Update() {
  // Answering comes first, so a request can still take a spare that the cull would remove in this
  // frame.
  CheckRequest();
  CheckRemove();
}

void AsynLoadMonoPool::RequestObject(const std::string& name, const Ref<const Type>& type,
                                     const SpawnObjectRequested& func, const Any& param, bool createImmd) {
  if (name.empty() || !type || !func) return;
  const SpareText file(name);  // the answer may change the caller's text
  // A saved instance is delivered within this call, so the callback can run before the requester
  // gets control back.
  if (!PoolReturns(*file, type, func, param)) ResourceReturns(*file, type, func, param, createImmd);
}

void AsynLoadMonoPool::CancelRequestObject(const std::string& name, const Ref<const Type>& type,
                                           const SpawnObjectRequested& func, const Any& param) {
  const auto matches = [&](const SpawnRequestData& request) {
    return request.fileName == name && request.type == type && request.callback == func && request.param == param;
  };
  if (const auto loading = TakeFirst(m_data->m_ltRequesting, matches)) {
    // Passes the same callbacks and record as `ResourceReturns` did. The record is recycled only
    // after this call has used it.
    Loader().StopLoadResource(kRoot, name, "", {this, &AsynLoadMonoPool::AsyncLoadSuccess}, loading,
                              {this, &AsynLoadMonoPool::AsynLoadError}, loading);
    m_data->RecorveRequestData(*loading);
  } else if (const auto waiting = TakeFirst(m_data->m_ltWaitRequest, matches)) {
    // This one has loaded already, so there is no load to stop, only a reference to give up.
    Loader().UnLoadResource(kRoot, name);
    m_data->RecorveRequestData(*waiting);
  } else if (kIsDebugBuild) {
    LogSystem::LogError("load resource no find cancle data{}{}", type ? type->name() : "", name);
  }
}

void AsynLoadMonoPool::DestoryObject(const std::string& name, const Ref<const Type>& type, const Ref<Object>& obj,
                                     bool isPool) {
  // `m_held` knows the instances in the three lists. Without this test, an object returned twice
  // would be listed twice and could go to two requesters.
  if (name.empty() || !obj || m_data->m_held.Contains(obj.identity())) return;
  const Ref<SpawnDestoryData> record = m_data->GetDestoryData();
  record->fileName = name;
  record->type = type;
  record->obj = obj;
  m_data->m_held.Insert(obj.identity());
  const auto node = ExactCast<Node>(obj);
  if (node) {
    if (isPool) node->MarkPersistent();
    node->SetActive(false);
  }
  // A node that can be reset becomes a spare instead of being destroyed. Any other object that is
  // not to be pooled waits for the cull.
  const bool spare = !isPool && node && Engine::IsResettable(*node);
  (isPool ? m_data->m_ltSaveData : spare ? m_data->m_ltSpareData : m_data->m_ltWaitDestory).push_back(record);
}

void AsynLoadMonoPool::ClearAllData() {
  // Only instances are removed; requests that are loading or waiting still get their answers.
  RemoveFromList(std::ssize(m_data->m_ltSaveData), m_data->m_ltSaveData);
  RemoveFromList(std::ssize(m_data->m_ltSpareData), m_data->m_ltSpareData);
  RemoveFromList(std::ssize(m_data->m_ltWaitDestory), m_data->m_ltWaitDestory);
}

bool AsynLoadMonoPool::AsyncLoadSuccess(const Ref<Object>& resObj, const std::string&, const Any& attachObject) {
  const auto request = attachObject.AsObject<SpawnRequestData>();
  // A cancelled request has left the list already and must not be answered.
  if (std::erase(m_data->m_ltRequesting, request) == 0) return false;
  request->obj = resObj;
  // Requests that may not skip the queue are answered by `CheckRequest`, at most one on each due
  // frame.
  if (request->createImmd || !m_data->CheckNotWaitRequest(request->fileName)) {
    Answer(request);
  } else {
    m_data->m_ltWaitRequest.push_back(request);
  }
  return true;
}

void AsynLoadMonoPool::AsynLoadError(const std::string&, const Any& attachObject, const std::string&) {
  const auto request = attachObject.AsObject<SpawnRequestData>();
  // No asset has been set on the record, so the callback gets nothing as its object.
  if (std::erase(m_data->m_ltRequesting, request) > 0) Answer(request);
}

bool AsynLoadMonoPool::PoolReturns(const std::string& name, const Ref<const Type>& type,
                                   const SpawnObjectRequested& func, const Any& param) {
  // One that was destroyed behind our back stays until it is culled, which gives up its reference.
  const auto kept = TakeFirst(m_data->m_ltSaveData, [&](const SpawnDestoryData& record) {
    return record.obj && record.fileName == name && record.type == type;
  });
  if (!kept) return false;
  // Has to happen before the callback, which may return the instance straight away;
  // `DestoryObject` would ignore it while it counts as held.
  const Ref<Object> instance = LetGo(*kept);
  if (const auto node = Cast<Node>(instance)) node->SetActive(true);
  func(name, instance, param);
  return true;
}

void AsynLoadMonoPool::ResourceReturns(const std::string& name, const Ref<const Type>& type,
                                       const SpawnObjectRequested& func, const Any& param, bool createImmd) {
  const Ref<SpawnRequestData> request = m_data->GetRequestData();
  request->fileName = name;
  request->type = type;
  request->callback = func;
  request->param = param;
  request->createImmd = createImmd;
  // Listed before the load starts, because an answer for a request that is not in the list is
  // dropped.
  m_data->m_ltRequesting.push_back(request);
  Loader().LoadResource(kRoot, name, "", type, 0, {this, &AsynLoadMonoPool::AsyncLoadSuccess}, request,
                        {this, &AsynLoadMonoPool::AsynLoadError}, request);
}

void AsynLoadMonoPool::CheckRequest() {
  if (!IsDue(m_data->m_iLoadFrameIndex, m_data->m_iLoadFrame)) return;
  if (const auto request = TakeOldest(m_data->m_ltWaitRequest)) Answer(request);
}

void AsynLoadMonoPool::CheckRemove() {
  AsynLoadMonoPoolData& data = *m_data;
  if (!IsDue(data.m_iCullFrameIndex, data.m_iCullFrame)) return;
  // Instances that wait for destruction use up the cull's allowance first, and saved ones get what
  // is left of it.
  const int64_t unwanted = std::min<int64_t>(std::ssize(data.m_ltWaitDestory), data.m_iCullMaxCount);
  RemoveFromList(unwanted, data.m_ltWaitDestory);

  const int64_t kept = std::ssize(data.m_ltSaveData);
  // With a total of 30, a maximum of 10, a cull count of 5 and 2 unwanted, 31 saved instances lose
  // 20 at once, 14 lose min(3, 4) = 3, and 8 give a negative surplus, which removes none.
  const int64_t surplus = kept > data.m_iTotalAmount
                              ? data.m_iTotalAmount - data.m_iMaxAmount
                              : std::min(data.m_iCullMaxCount - unwanted, kept - data.m_iMaxAmount);
  KeepAsSpares(surplus, data.m_ltSaveData);
  // Runs before the trim, so that destroyed spares do not count towards the limit and push out
  // usable ones.
  DropDestroyedSpares();
  RemoveFromList(std::ssize(data.m_ltSpareData) - data.m_iMaxSpares, data.m_ltSpareData);
}

void AsynLoadMonoPool::KeepAsSpares(int64_t count, AsynLoadMonoPoolData::Instances& list) {
  for (; count > 0 && !list.empty(); --count) {
    const auto node = Cast<Node>(list.front()->obj);
    // An instance that cannot serve as a spare is destroyed instead, and counts towards the
    // surplus all the same.
    if (m_data->m_iMaxSpares == 0 || !node || !Engine::IsResettable(*node)) {
      RemoveFromList(1, list);
      continue;
    }
    // The record moves as it is: the instance stays held and keeps its bundle reference.
    m_data->m_ltSpareData.push_back(TakeOldest(list));
  }
}

void AsynLoadMonoPool::DropDestroyedSpares() {
  AsynLoadMonoPoolData::Instances& spares = m_data->m_ltSpareData;
  for (size_t i = 0; i < spares.size();) {
    // A node that was destroyed elsewhere tests as empty although its record is still listed. The
    // index stays put after an erase, because the next record moves into the slot.
    if (spares[i]->obj) {
      ++i;
      continue;
    }
    const Ref<SpawnDestoryData> record = std::move(spares[i]);
    spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
    Loader().UnLoadResource(kRoot, record->fileName);
    LetGo(*record);
  }
}

void AsynLoadMonoPool::RemoveFromList(int64_t count, AsynLoadMonoPoolData::Instances& list) {
  for (; count > 0 && !list.empty(); --count) {
    const auto record = TakeOldest(list);
    DestroyInstance(record->obj);
    // The file name is read before `LetGo` recycles the record.
    Loader().UnLoadResource(kRoot, record->fileName);
    LetGo(*record);
  }
}

Ref<Object> AsynLoadMonoPool::LetGo(SpawnDestoryData& record) {
  // Taken out before the record is recycled. Once its identity is erased, the instance can be
  // returned again.
  Ref<Object> instance = std::move(record.obj);
  m_data->m_held.Erase(instance.identity());
  m_data->RecorveDestoryData(record);
  return instance;
}

void AsynLoadMonoPool::Answer(Ref<SpawnRequestData> request) {
  const SpareText file(request->fileName);  // the record goes back before the callback
  const std::string& name = *file;
  const Ref<const Type> type = request->type;
  const SpawnObjectRequested callback = request->callback;
  const Any param = request->param;
  const Ref<Object> asset = request->obj;
  // Everything needed has been copied by now. A callback that throws cannot lose the record, and
  // one that makes a new request may get it again.
  m_data->RecorveRequestData(*request);
  if (callback) {
    callback(name, Copy(name, type, asset), param);
  } else if (asset) {
    Loader().UnLoadResource(kRoot, name);  // the requester is gone
  }
}

Ref<Object> AsynLoadMonoPool::Copy(const std::string& name, const Ref<const Type>& type, const Ref<Object>& asset) {
  const auto node = Cast<Node>(asset);
  if (!node) return Instantiate(asset);
  // The load brought one reference and the spare has its own, so one of the two is surplus.
  if (Ref<Node> spare = TakeSpare(name, type, *node)) {
    Loader().UnLoadResource(kRoot, name);  // the spare holds a reference on the bundle already
    return spare;
  }
  return Instantiate(asset);
}

Ref<Node> AsynLoadMonoPool::TakeSpare(const std::string& name, const Ref<const Type>& type, const Node& asset) {
  const auto record = TakeFirst(m_data->m_ltSpareData, [&](const SpawnDestoryData& spare) {
    return spare.obj && spare.fileName == name && spare.type == type;
  });
  if (!record) return nullptr;
  const auto spare = Cast<Node>(record->obj);
  // A fresh copy is a root of the scene; one that was hung somewhere since, or changed beyond a reset, is destroyed
  // as any other.
  if (spare->parent() || !Engine::ResetClone(*spare, asset)) {
    // The instance stays held with its reference until the cull destroys it. No second spare is
    // tried; the caller makes a fresh copy.
    m_data->m_ltWaitDestory.push_back(record);
    return nullptr;
  }
  LetGo(*record);
  return spare;
}

}  // namespace MonoDispatch

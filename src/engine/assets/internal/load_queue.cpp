/*
 * Spreads loading over frames. A Preload first follows references until every file it wants is
 * decoded, then alternates between assembling one file and uploading what that gave, until the
 * frame's budget is spent. The queue gives all its loads one shared budget per frame, in the order
 * they were added, and runs the callback of each that is ready.
 */
#include "engine/assets/internal/load_queue.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/texture.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

constexpr double kSecondsPerFrame = 0.004;
constexpr int64_t kUploadBytesPerFrame = int64_t{4} << 20;
/// Of a slow frame, and at most.
constexpr double kShareOfFrame = 0.25;
constexpr double kMostSecondsPerFrame = 0.05;

// The size is charged after the upload, so the bytes left can fall below zero, which counts as
// spent.
template <class T>
void UploadIfA(EngineObject* object, FrameBudget& budget) {
  if (auto* asset = dynamic_cast<T*>(object)) {
    asset->Upload();
    budget.ChargeUpload(asset->byteSize());
  }
}

}  // namespace

FrameBudget::FrameBudget() : FrameBudget(0.) {}

// Bytes grow in step with time. A frame of 0.1 s gives 0.025 s and 25 MiB; one of 1 s is cut to
// 0.05 s and 50 MiB; anything up to 0.016 s gets the least, 0.004 s and 4 MiB.
FrameBudget::FrameBudget(double frameSeconds) {
  const double seconds = std::clamp(frameSeconds * kShareOfFrame, kSecondsPerFrame, kMostSecondsPerFrame);
  m_deadline = Time::preciseRealtime() + seconds;
  m_bytesLeft = static_cast<int64_t>(static_cast<double>(kUploadBytesPerFrame) * seconds / kSecondsPerFrame);
}

bool FrameBudget::isSpent() const { return m_bytesLeft <= 0 || Time::preciseRealtime() > m_deadline; }

Preload::Preload(const Ref<AssetStore>& store, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) Want(store, path);
}

// The set makes files that refer to each other end, and a file that several others share is queued
// once.
void Preload::Want(const Ref<AssetStore>& store, const std::string& path) {
  if (!store || !m_wanted.emplace(store.get(), path).second) return;
  store->Prepare(path);
  m_decoding.push_back({store, path});
}

void Preload::CollectDecoded() {
  // The list is taken out first because Want appends to it during the loop, as does a file that is
  // not decoded yet. Both are looked at again in the next call.
  for (StoredFile& file : std::exchange(m_decoding, {})) {
    const std::vector<AssetReference>* references = file.store->Prepare(file.path);
    if (references) {
      for (const AssetReference& reference : *references) Want(file.store->StoreOf(reference), reference.path);
    }
    if (!references) {
      m_decoding.push_back(std::move(file));
    } else if (!file.store->IsLoaded(file.path)) {
      m_decoded.push_back(std::move(file));
    }
  }
}

bool Preload::Advance(FrameBudget& budget) {
  CollectDecoded();
  // Assembly waits until no reference is left to follow, so m_decoded is complete from here on.
  if (!m_decoding.empty()) return false;

  while (!m_decoded.empty() || m_uploaded < m_objects.size()) {
    if (budget.isSpent()) return false;
    if (m_uploaded < m_objects.size()) {
      EngineObject* object = m_objects[m_uploaded++].get();
      UploadIfA<Texture>(object, budget);
      UploadIfA<Mesh>(object, budget);
    } else {
      const StoredFile file = std::move(m_decoded.back());
      m_decoded.pop_back();
      const Objects objects = file.store->Load(file.path);
      // Holding the objects keeps them alive until the load is finished, even before anything else
      // uses them.
      m_objects.insert(m_objects.end(), objects.begin(), objects.end());
    }
  }
  return true;
}

LoadQueue& LoadQueue::Instance() {
  static auto& queue = *new LoadQueue;
  return queue;
}

void LoadQueue::Add(Preload preload, std::function<void()> finish) {
  m_loads.push_back({std::move(preload), std::move(finish), false});
}

void LoadQueue::AddInOrder(Preload preload, std::function<void()> finish) {
  m_loads.push_back({std::move(preload), std::move(finish), true});
}

void LoadQueue::RunFrame() {
  const double now = Time::preciseRealtime();
  FrameBudget budget(m_lastFrameStart > 0. ? now - m_lastFrameStart : 0.);
  m_lastFrameStart = now;
  bool orderIsBlocked = false;
  // Loads that are added on the way wait for the next frame.
  auto load = m_loads.begin();
  // The count is fixed up front, and a list keeps its iterators valid when a callback adds a load.
  for (size_t left = m_loads.size(); left > 0; --left) {
    // If Advance throws, this stays true, so the load is finished instead of being tried again in
    // each frame.
    bool isReady = true;
    Guarded([&] { isReady = load->preload.Advance(budget); });
    if (isReady && !(load->inOrder && orderIsBlocked)) {
      Guarded(load->finish);
      load = m_loads.erase(load);
    } else {
      // Once one ordered load has to wait, all later ordered ones wait too, even when they are
      // ready. Loads without order pass them.
      orderIsBlocked |= load->inOrder;
      ++load;
    }
  }
}

// The workers are joined before the stores close, so no worker is decoding while CloseAll runs.
void LoadQueue::Shutdown() {
  m_loads.clear();
  DecodeWorkers::Stop();
  AssetStore::CloseAll();
}

}  // namespace Engine

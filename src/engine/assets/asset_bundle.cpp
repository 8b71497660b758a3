/*
 * Opens asset bundles from a file or from bytes, and finds or loads the objects in them. Both ways
 * of opening wrap the reading in a job held by an operation; the asynchronous one starts that job
 * at once, the other goes straight to asking for the bundle. The store is opened from the job's
 * result only when the bundle is first asked for, and later loads go through that store.
 */
#include "engine/assets/asset_bundle.h"

#include "engine/assets/internal/bundle_file.h"
#include "engine/assets/internal/load_queue.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

constexpr const char* kMemoryLabel = "<bytes in memory>";

std::vector<Ref<EngineObject>> LoadEverything(AssetStore& store) {
  std::vector<Ref<EngineObject>> all;
  for (const std::string& path : store.paths()) {
    const Objects objects = store.Load(path);
    // All or nothing: one path that yields no objects drops what the earlier paths gave.
    if (objects.empty()) return {};
    all.insert(all.end(), objects.begin(), objects.end());
  }
  return all;
}

}  // namespace

struct BundleOpenOperation::Work {
  static std::unique_ptr<Work> ForFile(const std::string& path) {
    return std::make_unique<Work>(path, Job<BundleFile>([path] { return BundleFile::Read(ReadFile(path)); }));
  }
  static std::unique_ptr<Work> ForBytes(Bytes bytes) {
    // Mutable, so that the captured bytes can be moved on into the reader rather than copied.
    auto read = [bytes = std::move(bytes)]() mutable { return BundleFile::Read(std::move(bytes)); };
    return std::make_unique<Work>(kMemoryLabel, Job<BundleFile>(std::move(read)));
  }

  std::string label;
  Job<BundleFile> job;
};

BundleOpenOperation::BundleOpenOperation(std::unique_ptr<Work> work) : m_work(std::move(work)) {}
BundleOpenOperation::~BundleOpenOperation() = default;

// The work is given up once the bundle has been asked for, so having none counts as done, even
// after a failure.
bool BundleOpenOperation::isDone() const { return !m_work || m_work->job.isDone(); }

Ref<AssetBundle> BundleOpenOperation::bundle() const {
  // Moving the work out makes this happen once: later calls return the stored bundle, or null
  // again after a failure, without a second log entry.
  if (const std::unique_ptr<Work> work = std::move(m_work)) {
    try {
      m_bundle = Ref<AssetBundle>(Detail::Adopt{}, new AssetBundle(AssetStore::Open(work->job.Get())));
    } catch (const std::exception& error) {
      Log::Error(fmt::format("The bundle {} cannot be opened: {}", work->label, error.what()));
    }
  }
  return m_bundle;
}

AssetBundle::AssetBundle(Ref<AssetStore> store) : m_store(std::move(store)) { set_name(m_store->name()); }

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  return BundleOpenOperation(BundleOpenOperation::Work::ForFile(path)).bundle();
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes) {
  return BundleOpenOperation(BundleOpenOperation::Work::ForBytes(std::move(bytes))).bundle();
}

Ref<BundleOpenOperation> AssetBundle::LoadFromFileAsync(const std::string& path) {
  return BundleOpenOperation::Start(BundleOpenOperation::Work::ForFile(path));
}

Ref<BundleOpenOperation> AssetBundle::LoadFromMemoryAsync(Bytes bytes) {
  return BundleOpenOperation::Start(BundleOpenOperation::Work::ForBytes(std::move(bytes)));
}

Ref<BundleOpenOperation> BundleOpenOperation::Start(std::unique_ptr<Work> work) {
  work->job.Start();
  return {Detail::Adopt{}, new BundleOpenOperation(std::move(work))};
}

std::vector<Ref<EngineObject>> AssetBundle::LoadAllAssets() { return LoadEverything(*m_store); }

Ref<BundleLoadOperation> AssetBundle::LoadAllAssetsAsync() {
  const Ref<BundleLoadOperation> operation(Detail::Adopt{}, new BundleLoadOperation);
  // The callback holds the operation and the store, not the bundle, so both last until it has run
  // even if the caller lets go of them.
  LoadQueue::Instance().Add(Preload(m_store, m_store->paths()), [operation, store = m_store] {
    operation->m_objects = LoadEverything(*store);
    // Set last, so that the objects are in place once the operation counts as done.
    operation->m_done = true;
  });
  return operation;
}

Ref<EngineObject> AssetBundle::LoadAsset(std::string_view name, const Type& type) {
  // Files of that name first, so that the others usually need not be loaded.
  for (const bool isNamedSo : {true, false}) {
    for (const std::string& path : m_store->paths()) {
      if ((AssetNameOf(path) == name) != isNamedSo) continue;
      for (const Ref<EngineObject>& object : m_store->Load(path)) {
        // The type must match exactly; an object of a derived type is passed over. When nothing
        // matches, the two passes together have asked the store for every path.
        if (&object->GetType() == &type && NameOf(*object) == name) return object;
      }
    }
  }
  return nullptr;
}

void AssetBundle::Unload(bool destroyObjects) {
  m_store->Close(destroyObjects);
  DestroyNow();
}

void AssetBundle::Dismantle() { m_store->Close(false); }

std::string AssetBundle::NameOf(const EngineObject& object) {
  if (const auto* asset = dynamic_cast<const Asset*>(&object)) return asset->name();
  // A component goes by the name of its node, so several on one node share a name and only the
  // type tells them apart.
  if (const auto* component = dynamic_cast<const Component*>(&object)) return component->node().name();
  // The cast to a reference throws for an object that is none of the three kinds.
  return dynamic_cast<const Node&>(object).name();
}

int64_t AssetBundle::byteSize() const { return m_store->byteSize(); }

}  // namespace Engine

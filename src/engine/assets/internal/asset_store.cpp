/*
 * Makes engine objects out of a bundle's files on request, and gives the same ones again while
 * they live. `Load` looks up the file's entry and has `Assemble` build it with a `Linker`, which
 * calls `Load` again for each file referred to, so loads nest across files and stores. An entry
 * holds its objects strongly until `Release`, and weakly beyond that. It also remembers what was
 * lacking from bundles that were not open, and is built anew once one of them is.
 */
#include "engine/assets/internal/asset_store.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "engine/assets/asset_bundle.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/material/shader.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

/// How long a chain of files that refer to each other may be.
constexpr int kMaxChain = 32;

// Shared by all stores. It is never deleted, so no destructor touches engine objects while the
// process exits; `CloseAll` lets go of them.
struct Stores {
  static Stores& Instance() {
    static auto& stores = *new Stores;
    return stores;
  }

  std::vector<Ref<AssetStore>> bundles;
  Ref<AssetStore> builtIn;
  int chain = 0;
};

BundleFile BuiltInFiles() {
  const auto folder = std::make_shared<const FolderSource>(Application::contentPath());
  BundleFile file{std::string(AssetReference::kBuiltIn), folder->paths(), folder};
  // Only the list shrinks. The folder still has the other files, for references that name them.
  std::erase_if(file.assetPaths, [](const std::string& path) { return !LoaderFor(path); });
  return file;
}

}  // namespace

AssetStore::AssetStore(BundleFile file) : m_file(std::move(file)) {}

Ref<AssetStore> AssetStore::Open(BundleFile file) {
  return Stores::Instance().bundles.emplace_back(New<AssetStore>(std::move(file)));
}

const std::vector<Ref<AssetStore>>& AssetStore::OpenBundles() { return Stores::Instance().bundles; }

AssetStore& AssetStore::BuiltIn() {
  Ref<AssetStore>& store = Stores::Instance().builtIn;
  if (!store) store = New<AssetStore>(BuiltInFiles());
  return *store;
}

void AssetStore::CloseAll() {
  // Walks a copy, because `Close` removes the store from the list itself.
  for (const Ref<AssetStore>& store : std::vector(OpenBundles())) store->Close(true);
  if (const Ref<AssetStore> store = std::move(Stores::Instance().builtIn)) store->Close(true);
}

Ref<AssetStore> AssetStore::StoreOf(const AssetReference& reference) {
  // A closed store has no files, so this gives nothing then.
  if (reference.bundle.empty() || reference.bundle == name()) return Has(reference.path) ? this : nullptr;
  if (reference.bundle == AssetReference::kBuiltIn) return BuiltIn().Has(reference.path) ? &BuiltIn() : nullptr;
  return OpenBundleWith(reference);
}

Ref<AssetStore> AssetStore::OpenBundleWith(const AssetReference& reference) {
  for (const Ref<AssetStore>& store : OpenBundles()) {
    // When several open bundles share a name, the one opened first that has the file wins.
    if (store->name() == reference.bundle && store->Has(reference.path)) return store;
  }
  return nullptr;
}

bool AssetStore::Entry::IsLoaded() const {
  // One lost object is enough: if one of three was destroyed, the whole file counts as not loaded
  // and is assembled again.
  return !objects.empty() && std::ranges::all_of(objects, [](const auto& object) { return static_cast<bool>(object); });
}

bool AssetStore::IsLoaded(const std::string& path) const {
  const auto entry = m_entries.find(path);
  return entry != m_entries.end() && entry->second.IsLoaded() && !CanDoBetter(entry->second);
}

bool AssetStore::CanDoBetter(const Entry& entry) const {
  const auto isOpenNow = [](const AssetReference& reference) { return static_cast<bool>(OpenBundleWith(reference)); };
  // An entry under assembly is left alone, since `EntryOf` would otherwise reset it while
  // `Assemble` is still filling it.
  return entry.state != Entry::State::Assembling && std::ranges::any_of(entry.missing, isOpenNow);
}

// Resetting also clears a failure, so a file that failed for want of a bundle gets another try.
// The reference stays good while nested loads add entries, because a map does not move its
// elements.
AssetStore::Entry& AssetStore::EntryOf(const std::string& path) {
  Entry& entry = m_entries[path];
  if (CanDoBetter(entry)) {
    m_superseded.insert(m_superseded.end(), entry.objects.begin(), entry.objects.end());
    entry = Entry();
  }
  return entry;
}

void AssetStore::NoteUse(const std::string& path, const AssetReference& reference, const Ref<AssetStore>& found) {
  std::vector<AssetReference>& missing = m_entries[path].missing;
  // What the other file lacks is passed on. If a uses b, and b lacks a texture from a closed
  // bundle, a must be rebuilt too once that opens, or it would keep the old b.
  const std::vector<AssetReference> inherited =
      found ? found->m_entries[reference.path].missing : std::vector{reference};
  for (const AssetReference& lack : inherited) {
    const auto same = [&](const AssetReference& known) {
      return known.bundle == lack.bundle && known.path == lack.path;
    };
    if (std::ranges::none_of(missing, same)) missing.push_back(lack);
  }
}

void AssetStore::LoadShaders() {
  for (const std::string& path : paths()) {
    if (path.ends_with(".shader")) Load(path);
  }
}

Job<Decoded> AssetStore::DecodeJob(const std::string& path) const {
  // The job shares the files and copies the path, so a worker can finish even after `Close` has
  // dropped the store's own hold.
  return Job<Decoded>([files = m_file.files, path] { return Decode(*files, path); });
}

// Meant to be called repeatedly until it gives a pointer: the first call starts the job, and later
// ones look whether it is done. Use the result before loading the file, since `Assemble` takes the
// job and its references away.
const std::vector<AssetReference>* AssetStore::Prepare(const std::string& path) {
  Entry& entry = EntryOf(path);
  if (!m_file.files || entry.state != Entry::State::Idle || entry.IsLoaded()) return &entry.references;
  if (!entry.decoding) entry.decoding.emplace(DecodeJob(path)).Start();
  if (!entry.decoding->isDone()) return nullptr;
  try {
    return &entry.decoding->Get().references;
  } catch (const FormatError&) {
    return &entry.references;  // `Load` reports it
  }
}

const Objects& AssetStore::Load(const std::string& path) {
  static const Objects kNone;
  if (!m_file.files) return kNone;
  const Log::Hold hold;
  Entry& entry = EntryOf(path);
  // Meeting an entry that is still being assembled means that its own references led back to it.
  // With a -> b -> a, the throw makes b fail, and then a, which gets nothing from b.
  if (entry.state == Entry::State::Assembling) throw FormatError("references run in a circle through \"{}\"", path);
  if (entry.state == Entry::State::Idle && !entry.IsLoaded()) Assemble(path, entry);
  // A failed entry stays so until `EntryOf` resets it, hence the failure is not logged at each
  // request.
  if (entry.state == Entry::State::Failed) return kNone;

  // After a `Release` the objects may still live elsewhere. They were just found to be all alive,
  // so the entry takes hold of the same ones again.
  if (entry.held.empty()) {
    for (const Weak<EngineObject>& object : entry.objects) entry.held.push_back(object.Lock());
  }
  return entry.held;
}

void AssetStore::Assemble(const std::string& path, Entry& entry) {
  int& chain = Stores::Instance().chain;
  // Checked before counting, so that the throw leaves the count as it was. The count spans all
  // stores: 32 loads may nest, and the next one fails.
  if (chain == kMaxChain) throw FormatError("the chain of references to \"{}\" is too long", path);
  ++chain;
  ScopeExit leave([&] { --chain; });

  // Takes over the job that `Prepare` may have started, so the file is not decoded twice.
  const Job<Decoded> decoding = std::exchange(entry.decoding, std::nullopt).value_or(DecodeJob(path));
  entry.state = Entry::State::Assembling;
  try {
    Decoded& decoded = decoding.Get();
    entry.held = decoded.assemble(Linker(*this, path));
    entry.references = std::move(decoded.references);
  } catch (const std::exception& error) {
    entry.state = Entry::State::Failed;
    return ReportFailure(path, error.what());
  }
  // Comes only after the whole file was assembled, so a file that fails publishes none of its
  // objects.
  for (const Ref<EngineObject>& object : entry.held) {
    if (const Ref<Asset> asset = Cast<Asset>(object)) asset->Publish();
  }
  entry.state = Entry::State::Idle;
  // When a file is loaded again because one object was lost, its surviving objects go here.
  // Dropping the dead ones keeps the list from growing with each reload.
  m_superseded.insert(m_superseded.end(), entry.objects.begin(), entry.objects.end());
  std::erase_if(m_superseded, [](const Weak<EngineObject>& object) { return !object; });
  entry.objects.assign(entry.held.begin(), entry.held.end());
}

void AssetStore::ReportFailure(const std::string& path, std::string_view reason) const {
  Log::Error(fmt::format("{}:{} cannot be loaded: {}", name(), path, reason));
}

void AssetStore::Release(const EngineObject* object) {
  // Only the strong hold goes. The weak list stays, so the next `Load` can still find objects that
  // others keep alive.
  for (auto& [path, entry] : m_entries) {
    if (!object || std::ranges::any_of(entry.held, [&](const auto& held) { return held == object; }))
      entry.held.clear();
  }
}

void AssetStore::Close(bool destroyObjects) {
  // The list of open bundles may hold the last reference, and erasing it would destroy the store
  // in the middle of this method.
  const Ref<AssetStore> self(this);
  std::erase(Stores::Instance().bundles, self);
  m_file.files = nullptr;
  // Emptied before anything is destroyed, so that code run by a destruction finds a closed, empty
  // store and not a map being walked.
  const std::map<std::string, Entry> entries = std::exchange(m_entries, {});
  std::vector<Weak<EngineObject>> objects = std::move(m_superseded);
  if (!destroyObjects) return;
  for (const auto& [path, entry] : entries) objects.insert(objects.end(), entry.objects.begin(), entry.objects.end());
  for (const Weak<EngineObject>& object : objects) {
    // Checked one by one, because destroying an object can take later ones in the list with it.
    if (object) object->DestroyNow();
  }
}

Ref<EngineObject> Pick(const Objects& objects, const Type& type, std::string_view name) {
  for (const Ref<EngineObject>& object : objects) {
    const Ref<Node> node = Cast<Node>(object);
    // A component is matched by the name of its node, not by one of its own.
    Ref<EngineObject> offered = type.IsInstance(*object) ? object : node ? node->GetComponent(type) : nullptr;
    if (offered && (name.empty() || AssetBundle::NameOf(*object) == name)) return offered;
  }
  return nullptr;
}

Ref<EngineObject> Linker::Resolve(std::string_view text, const Type& type) const {
  const std::optional<AssetReference> reference = AssetReference::Parse(text, m_path);
  if (!reference) throw FormatError("\"{}\" is no reference to a file", text);
  const Ref<AssetStore> store = m_store.StoreOf(*reference);
  const Ref<EngineObject> object = store ? Pick(store->Load(reference->path), type, reference->object) : nullptr;
  // Noted after the load, when the other file's own gaps are known, and before the throw below, so
  // that a file that fails here can also be retried.
  m_store.NoteUse(m_path, *reference, store);
  if (object) return object;

  const std::string problem = fmt::format("\"{}\" gives no {}", text, type.shortName());
  if (reference->bundle.empty() || reference->bundle == m_store.name()) throw FormatError("{}", problem);
  Warn(store ? problem : fmt::format("no open bundle has \"{}\"", text));
  return nullptr;
}

Ref<Shader> Linker::FindShader(std::string_view name) const {
  // Loading publishes the shaders, which must happen before the search. Files already loaded are
  // not assembled again.
  if (&m_store != &AssetStore::BuiltIn()) m_store.LoadShaders();
  return Shader::Find(name);
}

void Linker::Warn(std::string_view problem) const {
  Log::Warning(fmt::format("{}:{}: {}", m_store.name(), m_path, problem));
}

}  // namespace Engine

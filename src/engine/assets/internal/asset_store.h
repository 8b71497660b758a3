#pragma once

#include <map>

#include "engine/assets/internal/bundle_file.h"
#include "engine/assets/internal/job.h"
#include "engine/assets/internal/loaders.h"

namespace Engine {

class AssetStore;
class Shader;

struct StoredFile {
  Ref<AssetStore> store;
  std::string path;
};

/// The files of one bundle, or the built-in ones, and the objects made of them. Main thread only.
class AssetStore final : public Object {
 public:
  explicit AssetStore(BundleFile file);

  /// It is among `OpenBundles` until it is closed.
  static Ref<AssetStore> Open(BundleFile file);
  static const std::vector<Ref<AssetStore>>& OpenBundles();
  static AssetStore& BuiltIn();
  /// With their objects, at shutdown.
  static void CloseAll();

  const std::string& name() const { return m_file.name; }
  /// The files that give objects, the main one first.
  const std::vector<std::string>& paths() const { return m_file.assetPaths; }
  int64_t byteSize() const { return m_file.files ? static_cast<int64_t>(m_file.files->byteSize()) : 0; }
  /// The open store that has the file which a reference in this one names; empty when none has.
  Ref<AssetStore> StoreOf(const AssetReference& reference);

  /// Has a worker decode the file unless it is loaded. Null until that is done, then the references in it.
  const std::vector<AssetReference>* Prepare(const std::string& path);
  bool IsLoaded(const std::string& path) const;
  /// Empty when it fails, which is logged the first time, or when the store is closed. Good until the next release.
  const Objects& Load(const std::string& path);
  /// So that they can be found by name.
  void LoadShaders();
  /// Records that a file followed a reference. If that needed a bundle that is not open, the file is loaded anew once
  /// it is.
  void NoteUse(const std::string& path, const AssetReference& reference, const Ref<AssetStore>& found);
  void ReportFailure(const std::string& path, std::string_view reason) const;

  /// Stops keeping alive the objects of the file that gave `object`, or of all files.
  void Release(const EngineObject* object = nullptr);
  void Close(bool destroyObjects);

 private:
  struct Entry {
    enum class State { Idle, Assembling, Failed };

    bool IsLoaded() const;

    State state = State::Idle;
    std::optional<Job<Decoded>> decoding;
    std::vector<AssetReference> references;
    std::vector<Weak<EngineObject>> objects;
    Objects held;
    /// What it, or a file that it refers to, lacked from other bundles.
    std::vector<AssetReference> missing;
  };

  static Ref<AssetStore> OpenBundleWith(const AssetReference& reference);
  bool CanDoBetter(const Entry& entry) const;
  Entry& EntryOf(const std::string& path);
  bool Has(const std::string& path) const { return m_file.files && m_file.files->Has(path); }
  Job<Decoded> DecodeJob(const std::string& path) const;
  void Assemble(const std::string& path, Entry& entry);

  BundleFile m_file;
  std::map<std::string, Entry> m_entries;
  /// A file is loaded anew once any of its objects is gone; these are the others, which unloading must still destroy.
  std::vector<Weak<EngineObject>> m_superseded;
};

/// The first object of a type, and of a name unless that is empty. A template also offers its root's components.
Ref<EngineObject> Pick(const Objects& objects, const Type& type, std::string_view name = {});

/// Resolves the references of one file.
class Linker {
 public:
  Linker(AssetStore& store, std::string path) : m_store(store), m_path(std::move(path)) {}

  /// Loads the file that it names if need be. When that belongs to another bundle, a failure is a warning and gives
  /// nothing; within the bundle it throws.
  Ref<EngineObject> Resolve(std::string_view text, const Type& type) const;
  /// Those of its own bundle count, whether or not they were loaded yet.
  Ref<Shader> FindShader(std::string_view name) const;
  void Warn(std::string_view problem) const;

 private:
  AssetStore& m_store;
  std::string m_path;
};

}  // namespace Engine

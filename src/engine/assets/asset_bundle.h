#pragma once

#include <memory>

#include "base/list.h"
#include "engine/scene/asset.h"
#include "engine/scene/routine.h"

namespace Engine {

class AssetStore;
class BundleLoadOperation;
class BundleOpenOperation;

/// An open bundle: a zip of source files with an index (docs/content.md). Its objects are assets and node templates,
/// made on first request and the same ones after that. It stays open, for scenes and for the references of other
/// bundles, until it is unloaded.
///
/// Every failure is a logged error that names the file, and an empty result. Main thread only.
class AssetBundle final : public Asset {
 public:
  /// The file is read at once and not kept open.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  static Ref<AssetBundle> LoadFromMemory(Bytes bytes);
  static Ref<BundleOpenOperation> LoadFromFileAsync(const std::string& path);
  static Ref<BundleOpenOperation> LoadFromMemoryAsync(Bytes bytes);

  /// The main object comes first. Empty when any of its files fails.
  std::vector<Ref<EngineObject>> LoadAllAssets();
  /// Decodes on workers, and spreads the rest over frames. Open the bundles that it refers to first.
  Ref<BundleLoadOperation> LoadAllAssetsAsync();
  /// The first object of that name and of exactly that type; nothing, and no error, when there is none.
  Ref<EngineObject> LoadAsset(std::string_view name, const Type& type);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return Cast<T>(LoadAsset(name, TypeOf<T>()));
  }

  /// Closes and destroys the bundle. With `destroyObjects`, everything that was loaded from it is destroyed too; clones
  /// of its templates stay, and lose those assets. Loads under way fail.
  void Unload(bool destroyObjects);

  /// The name of an asset or a node, or of a component's node.
  static std::string NameOf(const EngineObject& object);

  int64_t byteSize() const override;

 private:
  friend class BundleOpenOperation;

  explicit AssetBundle(Ref<AssetStore> store);
  void Dismantle() override;

  Ref<AssetStore> m_store;
};

/// A bundle that a worker is reading. Dropping the operation before asking for its bundle leaves nothing open.
class BundleOpenOperation final : public Operation {
 public:
  ~BundleOpenOperation() override;

  bool isDone() const override;
  /// Empty when it failed. Asking before it is done waits for it.
  PROPERTY Ref<AssetBundle> bundle() const;

 private:
  friend class AssetBundle;
  struct Work;

  explicit BundleOpenOperation(std::unique_ptr<Work> work);
  static Ref<BundleOpenOperation> Start(std::unique_ptr<Work> work);

  mutable std::unique_ptr<Work> m_work;
  mutable Ref<AssetBundle> m_bundle;
};

/// All objects of a bundle on their way.
class BundleLoadOperation final : public Operation {
 public:
  bool isDone() const override { return m_done; }
  /// Both are empty until it is done, and when it failed.
  PROPERTY Ref<EngineObject> mainAsset() const { return m_objects.empty() ? nullptr : m_objects.front(); }
  PROPERTY const std::vector<Ref<EngineObject>>& allAssets() const { return m_objects; }

 private:
  friend class AssetBundle;

  BundleLoadOperation() = default;

  std::vector<Ref<EngineObject>> m_objects;
  bool m_done = false;
};

}  // namespace Engine

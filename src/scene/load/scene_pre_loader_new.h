#pragma once

#include "base/list.h"
#include "core/core_singleton.h"

enum class EUnloadType { AnyTime = 1, ChangeScene = 2, Nerver = 3 };
enum class EPreLoadType { NoPreload = 1, NoPreloadAndNoWait = 2, Preload = 3 };

/// Keeps the two lists of bundles that are loaded together with scenes: one for every scene, one for the current. An
/// entry holds the references that were taken for it until its list is replaced or preloading is closed.
class ScenePreLoaderNew final : public CoreSingleton<ScenePreLoaderNew> {
 public:
  /// One line: "name,unloadType,preloadType,memoryLevel,race". What is missing is 0.
  struct PreloadData final : Object {
    std::string name;
    int unloadType = 0;
    int preloadType = 0;
    int memoryLevel = 0;
    /// Unless 0, it applies only to a local player of that race.
    int race = 0;
    NATIVE int references = 0;
  };
  using Entries = Ref<List<Ref<PreloadData>>>;

  /// These undo the list that they replace. They do nothing while preloading is closed.
  void ParserGlobal(std::string_view text);
  void ParserScene(std::string_view text);
  /// Appends an entry for each line, and tells the instantiation pool of it. Only CR LF ends a line.
  static void Parser(std::string_view text, const Entries& list);
  /// Takes the entries' names back from the instantiation pool, and gives up their references.
  void ClearLoadList(const Entries& list);

  /// Appends the bundles to preload, with `isFirst` the global ones too, and to `ltDepends` the files they need.
  void GetPreloadList(const Ref<List<std::string>>& ltNames, const Ref<List<std::string>>& ltDepends, bool isFirst);
  /// Takes over the reference of a bundle that was preloaded.
  NATIVE void Adopt(const std::string& name);

  /// Drops both lists: at once, or at the end of the scene load that is running.
  void ClosePreload();
  void OpenPreload();
  /// Drops both lists if preloading is closed.
  void CheckPreload();
  /// Does nothing; scripts may patch it.
  void ResourceLoaded(const std::string& name);

 private:
  friend CoreSingleton;
  ScenePreLoaderNew() = default;

  void Replace(const Entries& list, std::string_view text);
  std::vector<Ref<PreloadData>> EntriesThatApply(bool withGlobal) const;

  const Entries globalList = New<List<Ref<PreloadData>>>();
  const Entries nowSceneList = New<List<Ref<PreloadData>>>();
  bool isClosePreload = false;
};

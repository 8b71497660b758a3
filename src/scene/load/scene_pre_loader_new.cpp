/*
 * Keeps the bundle lists that go with scene loads and counts the references held for them. A
 * parsed text first undoes the list it replaces, then fills it and registers its names with the
 * instantiation pool. GetPreloadList supplies the names to load, and Adopt later books each loaded
 * bundle's reference on a matching entry. Those references go back when the list is replaced or
 * when CheckPreload runs while preloading is closed.
 */
#include "scene/load/scene_pre_loader_new.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "resource/load/async_load_interface.h"
#include "scene/load/local_player_slots.h"
#include "scene/load/scene_bundles.h"
#include "scene/load/scene_load_manager.h"

namespace {

using PreloadData = ScenePreLoaderNew::PreloadData;

// The type is kept as the plain number from the table, so 0 or an unknown value matches no
// enumerator and counts as not preloaded.
bool IsPreloaded(const PreloadData& entry) { return EPreLoadType{entry.preloadType} == EPreLoadType::Preload; }

bool NeverWaits(const PreloadData& entry) {
  return IsPreloaded(entry) || EPreLoadType{entry.preloadType} == EPreLoadType::NoPreloadAndNoWait;
}

// AnyTime, and the 0 of a missing field, both answer false.
bool StaysLoaded(const PreloadData& entry) {
  const EUnloadType type{entry.unloadType};
  return type == EUnloadType::ChangeScene || type == EUnloadType::Nerver;
}

// "a,2,3" gives unloadType 2, preloadType 3, and 0 for memoryLevel and race. A field that is no
// number is logged and ends the parsing, so it and those after it stay 0 while the entry is still
// returned. Fields after the fifth are ignored.
Ref<PreloadData> ParseLine(std::string_view line) {
  const std::vector<std::string> fields = Text::Split(line, ',');
  const auto entry = New<PreloadData>();
  entry->name = fields[0];
  int* const numbers[] = {&entry->unloadType, &entry->preloadType, &entry->memoryLevel, &entry->race};
  for (size_t i = 0; i < std::size(numbers) && i + 1 < fields.size(); ++i) {
    const std::optional<int> number = Text::TryParse<int32_t>(fields[i + 1]);
    if (!number) {
      LogSystem::LogError("解析预加载表格失败.");
      break;
    }
    *numbers[i] = *number;
  }
  return entry;
}

void ReleaseBundle(const std::string& name) {
  ResourceLoad::AsyncLoadInterface::Instance().UnLoadResource(SceneBundles::RootOf(name), name);
}

// Gives back one reference for each adoption. The count is set to 0 before the loop, so a second
// call on the same entry releases nothing.
void ReleaseReferences(PreloadData& entry) {
  for (int count = std::exchange(entry.references, 0); count > 0; --count) ReleaseBundle(entry.name);
}

}  // namespace

void ScenePreLoaderNew::ParserGlobal(std::string_view text) { Replace(globalList, text); }

void ScenePreLoaderNew::ParserScene(std::string_view text) { Replace(nowSceneList, text); }

void ScenePreLoaderNew::Replace(const Entries& list, std::string_view text) {
  if (isClosePreload) return;
  // Must come before Clear, because the names to take back are read from the entries themselves.
  ClearLoadList(list);
  list->Clear();
  Parser(text, list);
}

void ScenePreLoaderNew::Parser(std::string_view text, const Entries& list) {
  auto& pool = AsynLoadMonoPool::Instance().Data();
  for (const std::string& line : Text::Split(text, "\r\n")) {
    const Ref<PreloadData> entry = ParseLine(line);
    // A rejected name reaches neither the list nor the pool, so there is nothing to undo for it
    // later.
    if (!FileSystem::CheckRelativeName(entry->name)) continue;
    list->Add(entry);
    // Both registrations can apply to one entry: "a,2,3" never waits and also stays loaded.
    // ClearLoadList tests the same two conditions, so a change here must be made there too.
    if (NeverWaits(*entry)) pool.AddNotWaitRequest(entry->name);
    if (StaysLoaded(*entry)) pool.AddUnloadResource(entry->name);
  }
}

void ScenePreLoaderNew::ClearLoadList(const Entries& list) {
  auto& pool = AsynLoadMonoPool::Instance().Data();
  // Walks a copy, so the loop stays valid even if the list changes during the calls.
  for (const Ref<PreloadData>& entry : std::vector(list->items())) {
    if (NeverWaits(*entry)) pool.RemoveNotWaitRequest(entry->name);
    if (StaysLoaded(*entry)) pool.RemoveUnloadResource(entry->name);
    ReleaseReferences(*entry);
  }
}

// Global entries come first, then those of the scene; both GetPreloadList and Adopt rely on this
// one filter.
std::vector<Ref<PreloadData>> ScenePreLoaderNew::EntriesThatApply(bool withGlobal) const {
  const std::optional<int> race = LocalPlayerSlots::Race();
  std::vector<Ref<PreloadData>> entries;
  if (withGlobal) entries = globalList->items();
  entries.insert(entries.end(), nowSceneList->begin(), nowSceneList->end());
  // With a local race of 2, entries of race 0 and 2 stay and one of race 3 goes. Without a known
  // race the optional is empty and equals no number, so only race 0 stays.
  std::erase_if(entries, [&](const auto& one) { return !IsPreloaded(*one) || (one->race != 0 && one->race != race); });
  return entries;
}

void ScenePreLoaderNew::GetPreloadList(const Ref<List<std::string>>& ltNames, const Ref<List<std::string>>& ltDepends,
                                       bool isFirst) {
  for (const Ref<PreloadData>& entry : EntriesThatApply(isFirst)) {
    // Skips names that the caller already had in the list as well as those found in both lists, so
    // a bundle is requested once.
    if (ltNames->Contains(entry->name)) continue;
    ltNames->Add(entry->name);
    if (ltDepends && SceneBundles::RootOf(entry->name) == SceneBundles::kRoot) {
      ResLoadManifest::GetAllDepends(SceneBundles::kRoot, entry->name, ltDepends, true);
    }
  }
}

void ScenePreLoaderNew::Adopt(const std::string& name) {
  // Searches both lists, since the caller does not say which one asked for the bundle. If both
  // name it, the global entry gets the reference, because it comes first.
  for (const Ref<PreloadData>& entry : EntriesThatApply(true)) {
    if (entry->name != name) continue;
    ++entry->references;
    return;
  }
  ReleaseBundle(name);  // its list was replaced while it was loading
}

void ScenePreLoaderNew::ClosePreload() {
  LogSystem::Log("关闭预加载");
  // Set before the check, because CheckPreload returns at once while preloading is open.
  isClosePreload = true;
  if (!SceneLoadManager::Instance().isJumpScene()) CheckPreload();
}

// Does not bring dropped lists back; they stay empty until the next parse. Reopening before a
// postponed CheckPreload has run keeps the lists.
void ScenePreLoaderNew::OpenPreload() { isClosePreload = false; }

void ScenePreLoaderNew::CheckPreload() {
  if (!isClosePreload) return;
  AsynLoadMonoPool::Instance().Data().ClearUnloadResource();
  for (const Entries& list : {globalList, nowSceneList}) {
    // The list is emptied before the first release, so it no longer shows entries whose references
    // are being given back.
    for (const Ref<PreloadData>& entry : std::exchange(list->items(), {})) ReleaseReferences(*entry);
  }
}

void ScenePreLoaderNew::ResourceLoaded(const std::string&) {}

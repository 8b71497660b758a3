#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/any.h"
#include "core/core_singleton.h"

namespace StoryEditor {

/// One object that a step filed for its story.
struct StoryObjectData {
  uint64_t GUID = 0;
  Any obj;
  uint32_t useSerial = 0;  ///< of the object's use when it was filed
};

/// Objects that steps put into the scene, filed per story under an id so that later steps of the same story can find
/// them. It only keeps references, and forgets a story's objects when the story starts and when it stops, so that
/// nothing of an earlier run (which its services may have handed out again since) is found.
class StoryObjectController final : public CoreSingleton<StoryObjectController> {
 public:
  /// Listens for the starts and stops of stories.
  void Init();
  void Release();

  /// Keeps the first object filed under an id. Nothing for an empty name or an absent object.
  void AddObject(std::string_view storyName, uint64_t guid, const Any& obj);
  /// Nothing when the story has no object of that id, or when its pool has taken the object back since it was filed.
  Any FindObjectByGUID(std::string_view storyName, uint64_t guid) const;
  void RemoveAllByName(std::string_view storyName);

 private:
  friend CoreSingleton;
  StoryObjectController() = default;

  void OnStoryRun(const Any& value, const Any& attachParam);

  std::map<std::string, std::vector<StoryObjectData>, std::less<>> m_Dic;
};

}  // namespace StoryEditor

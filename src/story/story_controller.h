#pragma once

#include <string>

#include "base/dictionary.h"
#include "core/core_singleton.h"
#include "core/message/scence_event_trigger_notify.h"
#include "story/story_data.h"
#include "story/story_entry.h"

namespace StoryEditor {

/// The known stories by name, their heads, and the stories running now. A story starts only when it is known,
/// activated and not running; it plays once per activation, and its end deactivates it.
///
/// Scripts drive it with messages: StoryCompleteTaskTouch ("name" or "name#playerTableId") activates a story and
/// starts it at once when its trigger names no event; StoryForceStop ("name") stops it. StoryStop, which every end of
/// a story posts, deactivates it and drops its entry.
class StoryController final : public CoreSingleton<StoryController> {
 public:
  /// Makes the tables, and listens to the scripts. Again after `Release`, it makes them afresh.
  void Init();
  /// Ends the running stories, stops listening and drops the tables.
  void Release();

  /// Nothing for an empty name, or a story that is unknown, not activated or running. The entry is in the running
  /// map before StoryStart goes out, so a listener that stops or starts the story sees it.
  void StartPlayStoryByName(const std::string& name);
  /// Deactivates the story, and ends it when it runs.
  void StopPlayStoryByName(const std::string& name);

  /// Starts the story that a trigger volume names, when the local player entered or left it and the story is
  /// activated. Nothing places such volumes yet: the game's scripts may subscribe this to their events.
  NATIVE void OnSceneEventTrigger(const Ref<NotifyBase>& object, ESceneEventState state, const Any& attachObject);

  /// From the last activation message that carried one.
  PROPERTY int mPlayerTableID() const { return m_PlayerTableID; }
  /// Every story head read, repeated names too.
  PROPERTY Ref<List<Ref<StoryHeadData>>> mStoryHeadDataList() const { return m_heads; }
  void set_mStoryHeadDataList(const Ref<List<Ref<StoryHeadData>>>& value) { m_heads = value; }
  /// The known stories; the first read under a name.
  PROPERTY Ref<Dictionary<std::string, Ref<StoryData>>> mStoryDataDic() const { return m_stories; }
  void set_mStoryDataDic(const Ref<Dictionary<std::string, Ref<StoryData>>>& value) { m_stories = value; }
  /// The running stories.
  PROPERTY Ref<Dictionary<std::string, Ref<StoryEntry>>> mCurExeStoryDic() const { return m_running; }
  void set_mCurExeStoryDic(const Ref<Dictionary<std::string, Ref<StoryEntry>>>& value) { m_running = value; }

  NATIVE Ref<StoryData> FindStory(const std::string& name) const;
  NATIVE Ref<StoryEntry> FindRunning(const std::string& name) const;

 private:
  friend CoreSingleton;
  StoryController() = default;

  void OnStoryCompleteTaskTouch(const Any& value, const Any& attachParam);
  void OnStoryForceStop(const Any& value, const Any& attachParam);
  void OnStoryStop(const Any& value, const Any& attachParam);
  /// Drops the running map's entry for the name, when it is `entry` or, without one, when it has ended.
  void DropRunning(const std::string& name, const Ref<StoryEntry>& entry);

  int m_PlayerTableID = 0;
  bool m_listening = false;
  Ref<List<Ref<StoryHeadData>>> m_heads;
  Ref<Dictionary<std::string, Ref<StoryData>>> m_stories;
  Ref<Dictionary<std::string, Ref<StoryEntry>>> m_running;
};

}  // namespace StoryEditor

/*
 * Turns activation and stop messages into story entries that are made, started and taken off the
 * running map. Activation sets a flag on the StoryData in the table, and the start path checks it,
 * so a story must be registered before a message for it has any effect. Stopping goes through
 * StoryEntry::End, whose StoryStop post comes back into OnStoryStop while End is still on the
 * stack. The caller and that handler may both try to drop the entry, so DropRunning accepts
 * finding it gone.
 */
#include "story/story_controller.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/message/logical_message_notify.h"
#include "story/story_object_controller.h"
#include "world/objects/player_object.h"

namespace StoryEditor {

namespace {

using Message = ELogicalMessageType;

LogicalMessageNotify& Bus() { return LogicalMessageNotify::Instance(); }

}  // namespace

void StoryController::Init() {
  StoryObjectController::Instance().Init();
  m_heads = New<List<Ref<StoryHeadData>>>();
  m_stories = New<Dictionary<std::string, Ref<StoryData>>>();
  m_running = New<Dictionary<std::string, Ref<StoryEntry>>>();
  // The exchange sets the flag and yields its old value, so a second Init without Release makes
  // new tables but does not subscribe twice.
  if (std::exchange(m_listening, true)) return;
  Bus().AddNotify(Message::StoryCompleteTaskTouch, {this, &StoryController::OnStoryCompleteTaskTouch});
  Bus().AddNotify(Message::StoryForceStop, {this, &StoryController::OnStoryForceStop});
  Bus().AddNotify(Message::StoryStop, {this, &StoryController::OnStoryStop});
}

void StoryController::Release() {
  // A story left running would tick on and keep its subscriptions; each end also drops its own entry.
  while (m_running && m_running->Count() > 0) {
    // Entry and name are copied out first, because OnStoryStop may erase this map node during End.
    const Ref<StoryEntry> entry = m_running->items().begin()->second;
    const std::string name = m_running->items().begin()->first;
    entry->End();
    // An entry that had already ended posts nothing from End; without this call it would stay
    // first in the map and the loop would not finish.
    DropRunning(name, entry);
  }
  StoryObjectController::Instance().Release();
  // Unsubscribing waits until the entries have ended, so that OnStoryStop still hears them and
  // deactivates their stories.
  if (std::exchange(m_listening, false)) {
    Bus().RemoveNotify(Message::StoryCompleteTaskTouch, {this, &StoryController::OnStoryCompleteTaskTouch});
    Bus().RemoveNotify(Message::StoryForceStop, {this, &StoryController::OnStoryForceStop});
    Bus().RemoveNotify(Message::StoryStop, {this, &StoryController::OnStoryStop});
  }
  m_heads = nullptr;
  m_stories = nullptr;
  m_running = nullptr;
}

Ref<StoryData> StoryController::FindStory(const std::string& name) const {
  if (!m_stories) return nullptr;
  const auto found = m_stories->items().find(name);
  return found == m_stories->items().end() ? nullptr : found->second;
}

Ref<StoryEntry> StoryController::FindRunning(const std::string& name) const {
  if (!m_running) return nullptr;
  const auto found = m_running->items().find(name);
  return found == m_running->items().end() ? nullptr : found->second;
}

void StoryController::StartPlayStoryByName(const std::string& name) {
  if (name.empty() || !m_running) return;
  // A run that has ended may still be on the map, when a StoryStop listener heard of it before this controller did.
  if (const Ref<StoryEntry> running = FindRunning(name); running && running->running()) return;
  const Ref<StoryData> story = FindStory(name);
  if (!story || !story->mIsActive) return;
  const auto entry = New<StoryEntry>();
  entry->SetData(story);
  // This overwrites an ended entry left under the name. The local reference keeps the new one
  // alive if a StoryStart listener stops it at once.
  m_running->items()[name] = entry;
  entry->Start();
}

void StoryController::StopPlayStoryByName(const std::string& name) {
  if (name.empty()) return;
  // The flag is cleared even when nothing runs, which also disarms a story still waiting for its
  // trigger.
  if (const Ref<StoryData> story = FindStory(name)) story->mIsActive = false;
  const Ref<StoryEntry> entry = FindRunning(name);
  if (!entry) return;
  entry->End();
  DropRunning(name, entry);
}

// If run A ends and a listener starts run B under the same name, StopPlayStoryByName passes A,
// finds B and leaves it. OnStoryStop has only a name to go by, so it passes null and relies on
// running() instead.
void StoryController::DropRunning(const std::string& name, const Ref<StoryEntry>& entry) {
  if (!m_running) return;
  const auto found = m_running->items().find(name);
  if (found == m_running->items().end()) return;
  // A StoryStop listener may already have started the story anew: that entry stays.
  if (entry ? found->second == entry : !found->second->running()) m_running->items().erase(found);
}

void StoryController::OnStoryCompleteTaskTouch(const Any& value, const Any&) {
  if (value.empty()) return;
  const std::vector<std::string> parts = Text::Split(value.ToString(), '#');
  if (parts.empty()) return;
  // "intro#7" stores 7 and "intro#x" keeps the former id. The id is stored before the lookup, so
  // an unknown story name still changes it.
  if (parts.size() >= 2) {
    if (const std::optional<int> id = Text::TryParse<int>(parts[1])) m_PlayerTableID = *id;
  }
  const Ref<StoryData> story = parts[0].empty() ? nullptr : FindStory(parts[0]);
  if (!story) return;
  story->mIsActive = true;
  if (story->mStoryEventTrrigerData->mEventName.empty()) StartPlayStoryByName(parts[0]);
}

void StoryController::OnStoryForceStop(const Any& value, const Any&) {
  if (!value.empty()) StopPlayStoryByName(value.ToString());
}

void StoryController::OnStoryStop(const Any& value, const Any&) {
  if (value.empty()) return;
  const std::string name = value.ToString();
  // This also covers ends the controller did not ask for, as when an entry finishes its last step.
  if (const Ref<StoryData> story = FindStory(name)) story->mIsActive = false;
  DropRunning(name, nullptr);
}

void StoryController::OnSceneEventTrigger(const Ref<NotifyBase>& object, ESceneEventState, const Any& attachObject) {
  if (!PlayerObject::IsLocalPlayer(Cast<LogicObjectBase>(object)) || attachObject.empty()) return;
  const std::string name = attachObject.ToString();
  if (const Ref<StoryData> story = FindStory(name); story && story->mIsActive) StartPlayStoryByName(name);
}

}  // namespace StoryEditor

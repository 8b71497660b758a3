#include "story/story_object_controller.h"

#include <algorithm>

#include "core/message/logical_message_notify.h"

namespace StoryEditor {

namespace {

constexpr ELogicalMessageType kRunMessages[] = {ELogicalMessageType::StoryStart, ELogicalMessageType::StoryStop};

}  // namespace

void StoryObjectController::Init() {
  for (const ELogicalMessageType message : kRunMessages) {
    LogicalMessageNotify::Instance().AddNotify(message, {this, &StoryObjectController::OnStoryRun});
  }
}

void StoryObjectController::Release() {
  for (const ELogicalMessageType message : kRunMessages) {
    LogicalMessageNotify::Instance().RemoveNotify(message, {this, &StoryObjectController::OnStoryRun});
  }
}

void StoryObjectController::AddObject(std::string_view storyName, uint64_t guid, const Any& obj) {
  if (obj.empty() || storyName.empty()) return;
  std::vector<StoryObjectData>& list = m_Dic[std::string(storyName)];
  if (std::ranges::none_of(list, [&](const StoryObjectData& entry) { return entry.GUID == guid; })) {
    list.push_back({guid, obj, obj.object() ? obj.object()->useSerial() : 0});
  }
}

Any StoryObjectController::FindObjectByGUID(std::string_view storyName, uint64_t guid) const {
  if (storyName.empty()) return {};
  const auto found = m_Dic.find(storyName);
  if (found == m_Dic.end()) return {};
  const auto entry = std::ranges::find(found->second, guid, &StoryObjectData::GUID);
  if (entry == found->second.end()) return {};
  const Ref<Object>& object = entry->obj.object();
  return object && object->useSerial() != entry->useSerial ? Any() : entry->obj;
}

void StoryObjectController::RemoveAllByName(std::string_view storyName) {
  if (const auto found = m_Dic.find(storyName); found != m_Dic.end()) m_Dic.erase(found);
}

void StoryObjectController::OnStoryRun(const Any& value, const Any&) {
  if (!value.empty()) RemoveAllByName(value.ToString());
}

}  // namespace StoryEditor

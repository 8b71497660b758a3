/*
 * Keeps two registries of subscriptions by event name, one withdrawn by callback and one by id,
 * and delivers an event to both. Entries are shared through `Ref`, so a delivery walks its own
 * copy of the lists while callbacks change the registries. `Withdraw` serves both registries and
 * reaches such a copy by emptying the callback in the shared entry.
 */
#include "core/message/scence_event_trigger_notify.h"

#include <algorithm>

struct ScenceEventTriggerNotify::NotifyData final : Object {
  NotifyData(int id, Any attachObj, SceneEventTriggerNotifyCallback callback)
      : id(id), attachObj(std::move(attachObj)), callback(std::move(callback)) {}

  // `kNoId` for subscriptions of `AddNotify`, which are found by callback instead.
  int id;
  Any attachObj;
  SceneEventTriggerNotifyCallback callback;
};

namespace {

constexpr int kNoId = -1;

/// Takes the first matching entry out, and silences it for the deliveries that are under way.
template <class Registry, class Matches>
bool Withdraw(Registry& registry, const std::string& name, Matches matches) {
  // Looks the name up without `[]`, which would leave an empty list behind for an unknown name.
  const auto list = registry.find(name);
  if (list == registry.end()) return false;
  const auto entry = std::ranges::find_if(list->second, matches);
  if (entry == list->second.end()) return false;
  (*entry)->callback = nullptr;
  list->second.erase(entry);
  return true;
}

}  // namespace

ScenceEventTriggerNotify::ScenceEventTriggerNotify() = default;

void ScenceEventTriggerNotify::AddNotify(const std::string& eventName, const SceneEventTriggerNotifyCallback& callback,
                                         const Any& attach) {
  auto& entries = m_NotifyFunDic[eventName];
  if (std::ranges::any_of(entries, [&](const auto& entry) { return entry->callback == callback; })) return;
  entries.push_back(New<NotifyData>(kNoId, attach, callback));
}

void ScenceEventTriggerNotify::RemoveNotify(const std::string& eventName,
                                            const SceneEventTriggerNotifyCallback& callback) {
  Withdraw(m_NotifyFunDic, eventName, [&](const auto& entry) { return entry->callback == callback; });
}

int ScenceEventTriggerNotify::AddNotify2(const std::string& eventName, const SceneEventTriggerNotifyCallback& callback,
                                         const Any& attach) {
  // Tested before an id is taken, so a refused call uses none up.
  if (!callback || eventName.empty()) return kNoId;
  const int id = m_idCreator.GetID();
  m_NotifyFunDic2[eventName].push_back(New<NotifyData>(id, attach, callback));
  return id;
}

void ScenceEventTriggerNotify::RemoveNotify2(const std::string& eventName, int id) {
  if (m_idCreator.Contains(id)) return;
  if (Withdraw(m_NotifyFunDic2, eventName, [id](const auto& entry) { return entry->id == id; })) {
    // Reached only when an entry was taken out: an id given with the wrong name still belongs to
    // its subscription and must not be handed out again.
    m_idCreator.RecoverID(id);
  }
}

void ScenceEventTriggerNotify::Notify(const std::string& eventName, const Ref<NotifyBase>& object,
                                      ESceneEventState state) {
  // Callbacks remove entries in place, so the walk is over a copy.
  std::vector<Ref<NotifyData>> due;
  for (const Registry* registry : {&m_NotifyFunDic, &m_NotifyFunDic2}) {
    const auto list = registry->find(eventName);
    // With A then B in the first registry and C then D in the second, the order is B, A, D, C.
    if (list != registry->end()) due.insert(due.end(), list->second.rbegin(), list->second.rend());
  }
  for (const Ref<NotifyData>& entry : due) entry->callback.TryInvoke(object, state, entry->attachObj);
}

#include "core/message/notify_base.h"

#include <algorithm>
#include <unordered_map>

#include "base/scope_exit.h"
#include "core/log/log_system.h"
#include "core/message/id_creator.h"

namespace {

constexpr int kNoId = -1;

/// One id space for all buses.
IDCreator& Ids() {
  static auto* const ids = new IDCreator;
  return *ids;
}

bool CheckSubscription(std::string_view name, const LogicalMessageNotifyCallback& callback) {
  if (callback && !name.empty()) return true;
  LogSystem::Log("{}注册失败：func = null", name);
  return false;
}

struct NameHash : std::hash<std::string_view> {
  using is_transparent = void;
};

}  // namespace

struct NotifyBase::NotifyData {
  void Withdraw() { *this = {id, {}, {}, true}; }

  int id;
  Any attachObj;
  LogicalMessageNotifyCallback callback;
  /// A withdrawn entry keeps its place and its id until a delivery meets it.
  bool remove = false;
};

struct NotifyBase::Topic {
  NotifyData* Find(const LogicalMessageNotifyCallback& callback) {
    const auto found = std::ranges::find_if(
        byCallback, [&](const NotifyData& entry) { return !entry.remove && entry.callback == callback; });
    return found == byCallback.end() ? nullptr : &*found;
  }

  std::vector<NotifyData> byCallback;
  std::vector<NotifyData> byId;
  int deliveries = 0;
};

struct NotifyBase::Topics : std::unordered_map<std::string, Topic, NameHash, std::equal_to<>> {};

NotifyBase::NotifyBase() = default;
NotifyBase::~NotifyBase() = default;

void NotifyBase::AddNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value) {
  if (!CheckSubscription(funcType, func)) return;
  Topic& topic = MakeTopic(funcType);
  if (topic.Find(func)) return LogSystem::Log("重复注册函数：{}", funcType);
  // A name that is hardly ever delivered must not pile up its withdrawn entries.
  if (topic.deliveries == 0) std::erase_if(topic.byCallback, [](const NotifyData& entry) { return entry.remove; });
  topic.byCallback.push_back({kNoId, value, func});
}

void NotifyBase::RemoveNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func) {
  Topic* topic = FindTopic(funcType);
  if (NotifyData* entry = topic ? topic->Find(func) : nullptr) entry->Withdraw();
}

int NotifyBase::AddNotify2(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value) {
  if (!CheckSubscription(funcType, func)) return kNoId;
  const int id = Ids().GetID();
  MakeTopic(funcType).byId.push_back({id, value, func});
  return id;
}

void NotifyBase::RemoveNotify2(std::string_view funcType, int id) {
  Topic* topic = FindTopic(funcType);
  if (!topic) return;
  const auto found = std::ranges::find(topic->byId, id, &NotifyData::id);
  if (found != topic->byId.end()) found->Withdraw();
}

void NotifyBase::Notify(std::string_view funcType, const Any& value) {
  Topic* topic = FindTopic(funcType);
  if (!topic) return;

  const Ref<NotifyBase> self = this;
  // Only the outermost delivery of a name takes entries out, so none ever moves under a walk.
  const bool outermost = topic->deliveries++ == 0;
  ScopeExit leave([&, generation = m_generation] {
    if (m_generation == generation) --topic->deliveries;
  });
  const size_t idCount = topic->byId.size();
  if (Deliver(topic->byCallback, topic->byCallback.size(), outermost, value)) {
    Deliver(topic->byId, idCount, outermost, value);
  }
}

bool NotifyBase::Deliver(std::vector<NotifyData>& entries, size_t count, bool mayErase, const Any& value) {
  const uint32_t generation = m_generation;
  for (size_t i = count; i-- > 0;) {
    const NotifyData& entry = entries[i];
    if (entry.callback) {
      entry.callback(value, Any(entry.attachObj));  // a copy, since the callback may move or clear the entry
      if (m_generation != generation) return false;
    } else if (mayErase && (entry.remove || entry.id == kNoId)) {
      // An id whose listener has died stays taken: somebody may yet withdraw it.
      if (entry.id != kNoId) Ids().RecoverID(entry.id);
      entries.erase(entries.begin() + i);
    }
  }
  return true;
}

void NotifyBase::Release() {
  ++m_generation;
  if (!m_topics) return;
  for (auto& [name, topic] : *m_topics) {
    for (const NotifyData& entry : topic.byId) Ids().RecoverID(entry.id);
    topic.byId.clear();
    topic.byCallback.clear();
    topic.deliveries = 0;
  }
}

void NotifyBase::Destory() {
  ++m_generation;
  m_topics.reset();
}

void NotifyBase::ClearMemory() {}

NotifyBase::Topic* NotifyBase::FindTopic(std::string_view name) const {
  if (!m_topics) return nullptr;
  const auto found = m_topics->find(name);
  return found == m_topics->end() ? nullptr : &found->second;
}

NotifyBase::Topic& NotifyBase::MakeTopic(std::string_view name) {
  if (Topic* topic = FindTopic(name)) return *topic;
  if (!m_topics) m_topics = std::make_unique<Topics>();
  return (*m_topics)[std::string(name)];
}

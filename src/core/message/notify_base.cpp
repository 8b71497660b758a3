#include "core/message/notify_base.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <unordered_map>

#include "base/scope_exit.h"
#include "core/log/log_system.h"
#include "core/message/id_creator.h"

namespace {

constexpr int kNoId = -1;
/// Entries that a topic has room for from its first.
constexpr size_t kFirstRoom = 4;

/// Tells one subscription from the others that take its place, on any bus.
uint32_t NextSerial() {
  static uint32_t last = 0;
  return ++last;
}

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

/// Every name that a bus has been given, each as one small number for the life of the process, so that a bus keys its
/// topics by that number and never keeps a copy of a name. Main thread only, as the buses are.
class TopicNames {
 public:
  static constexpr uint32_t kUnknown = UINT32_MAX;

  static TopicNames& Instance() {
    static auto* const names = new TopicNames;
    return *names;
  }

  /// `kUnknown` for a name that no bus has been given: none can have subscribers.
  uint32_t Find(std::string_view name) {
    Recent& slot = SlotOf(name);
    if (slot.Holds(name) && (slot.id != kUnknown || slot.namesThen == m_ids.size())) return slot.id;
    const auto found = m_ids.find(name);
    const uint32_t id = found == m_ids.end() ? kUnknown : found->second;
    slot.Remember(name, id, m_ids.size());
    return id;
  }
  uint32_t Intern(std::string_view name) {
    if (const uint32_t id = Find(name); id != kUnknown) return id;
    const auto id = static_cast<uint32_t>(m_ids.size());
    m_names.push_back(m_ids.emplace(name, id).first->first);
    SlotOf(name).Remember(name, id, m_ids.size());
    return id;
  }
  /// Empty for a number that no name has.
  std::string_view NameOf(uint32_t id) const { return id < m_names.size() ? m_names[id] : std::string_view(); }

 private:
  /// The code names its messages by constants, so the place of a name's text finds its number without a hash, and
  /// also that no bus knows it, until the next new name. The text is compared all the same, since another name may
  /// come to lie where an earlier one was.
  struct Recent {
    bool Holds(std::string_view name) const { return text == name.data() && copy == name; }
    /// The copy keeps its storage, so that only a name longer than any before in this slot allocates.
    void Remember(std::string_view name, uint32_t number, size_t names) {
      text = name.data();
      id = number;
      namesThen = names;
      copy.assign(name);
    }

    const char* text = nullptr;
    size_t namesThen = 0;  ///< how many names there were when it was remembered
    uint32_t id = kUnknown;
    std::string copy;
  };
  static constexpr size_t kRecent = 512;

  /// Constants lie close together, so the bits of the place are mixed before they choose a slot.
  Recent& SlotOf(std::string_view name) {
    const uint64_t place = (reinterpret_cast<uintptr_t>(name.data()) + name.size()) * 0x9E3779B97F4A7C15u;
    return m_recent[place >> (64 - std::countr_zero(kRecent))];
  }

  std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> m_ids;
  std::vector<std::string_view> m_names;  ///< by number, the keys of `m_ids`, which never move
  std::array<Recent, kRecent> m_recent;
};

}  // namespace

namespace {

/// The subscribers that withdraw all their subscriptions at once. Each has a round, which its withdrawal ends: an entry
/// made in an earlier round is withdrawn. A number given back keeps its round, moved on, for its next subscriber.
class Subscribers {
 public:
  /// Every delivery asks it whether each entry is live, and every pooled listener that is given back ends its round:
  /// it is made before anything runs, and never destroyed, so reaching it costs no check of whether it was made yet.
  static Subscribers& Instance();

  uint32_t Take() {
    if (m_free.empty()) {
      m_rounds.push_back(0);
      return static_cast<uint32_t>(m_rounds.size());
    }
    const uint32_t subscriber = m_free.back();
    m_free.pop_back();
    return subscriber;
  }
  void GiveBack(uint32_t subscriber) {
    EndRound(subscriber);
    m_free.push_back(subscriber);
  }
  void EndRound(uint32_t subscriber) {
    if (subscriber != kNone) ++m_rounds.at(subscriber - 1);
  }
  /// That of none never moves on.
  uint32_t RoundOf(uint32_t subscriber) const { return subscriber == kNone ? 0 : m_rounds[subscriber - 1]; }

  static constexpr uint32_t kNone = 0;

 private:
  std::vector<uint32_t> m_rounds;  ///< by number less one
  std::vector<uint32_t> m_free;
};

union ForeverSubscribers {
  constexpr ForeverSubscribers() : subscribers() {}
  ~ForeverSubscribers() {}
  Subscribers subscribers;
};
constinit ForeverSubscribers s_subscribers;

inline Subscribers& Subscribers::Instance() { return s_subscribers.subscribers; }

}  // namespace

struct NotifyBase::NotifyData {
  /// Neither withdrawn nor one of a round that has ended.
  bool Live() const { return !remove && Subscribers::Instance().RoundOf(subscriber) == round; }
  void Withdraw() {
    remove = true;
    callback = {};
    if (!attachObj.empty()) attachObj = {};
  }

  // What a delivery and a withdrawal read come first, so that they mostly touch one line of memory.
  int id;
  uint32_t serial = 0;
  uint32_t subscriber = Subscribers::kNone;
  uint32_t round = 0;  ///< the subscriber's when it was made
  /// A withdrawn entry keeps its place and its id until a delivery meets it.
  bool remove = false;
  LogicalMessageNotifyCallback callback;
  Any attachObj;
};

struct NotifyBase::Topic {
  NotifyData* Find(const LogicalMessageNotifyCallback& callback) {
    const auto found = std::ranges::find_if(
        byCallback, [&](const NotifyData& entry) { return entry.Live() && entry.callback == callback; });
    return found == byCallback.end() ? nullptr : &*found;
  }
  NotifyData* Find(const Subscription& subscription) {
    for (size_t i = std::min<size_t>(subscription.place + 1, byCallback.size()); i-- > 0;) {
      if (byCallback[i].serial == subscription.serial) return &byCallback[i];
    }
    return nullptr;
  }

  /// Only the taking out of withdrawn entries moves one, always towards the front.
  std::vector<NotifyData> byCallback;
  std::vector<NotifyData> byId;
  int deliveries = 0;
  uint32_t name = 0;  ///< its number among `TopicNames`
  /// The emptying of its bus that it has caught up with: entries from before a later one are let go of when the
  /// topic is next found.
  uint32_t emptying = 0;
};

/// A bus's topics by the numbers of their names, in a table of open addressing, and in the order that they were made.
/// Each keeps its place in memory, since a delivery holds on to it while callbacks subscribe to new names.
struct NotifyBase::Topics {
  Topic* Find(uint32_t id) {
    if (slots.empty()) return nullptr;
    for (size_t at = id & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1)) {
      Topic* const topic = slots[at].topic;
      if (topic == nullptr) return nullptr;
      if (slots[at].id != id) continue;
      if (topic->emptying != emptyings) CatchUp(*topic);
      return topic;
    }
  }

  Topic& Add(uint32_t id) {
    Topic& topic = topics.emplace_back();
    topic.name = id;
    topic.emptying = emptyings;
    if (2 * topics.size() <= slots.size()) {
      Place(topic);
    } else {
      slots.assign(std::bit_ceil(std::max<size_t>(16, 4 * topics.size())), {});
      for (Topic& each : topics) Place(each);
    }
    return topic;
  }

 private:
  struct Slot {
    uint32_t id = 0;
    Topic* topic = nullptr;
  };

  void Place(Topic& topic) {
    size_t at = topic.name & (slots.size() - 1);
    while (slots[at].topic) at = (at + 1) & (slots.size() - 1);
    slots[at] = {topic.name, &topic};
  }

  std::vector<Slot> slots;  ///< a power of two of them, at most half full

 public:
  /// Lets go of entries that an emptying left to it. None of them holds an id or keeps anything alive.
  void CatchUp(Topic& topic) const;

  /// A deque never moves what it holds, and takes them a block at a time.
  std::deque<Topic> topics;
  /// No topic has had an entry since the last emptying, which can then pass over them.
  bool empty = true;
  /// Entries since the last emptying that hold an id, or keep an object alive, and are let go of when it empties.
  uint32_t holders = 0;
  /// Counts the emptyings that left the topics' entries to be let go of when each is next found.
  uint32_t emptyings = 0;
};

void NotifyBase::Topics::CatchUp(Topic& topic) const {
  topic.byCallback.clear();
  topic.byId.clear();
  topic.deliveries = 0;
  topic.emptying = emptyings;
}

namespace {

/// How many destroyed buses' topics are kept for the buses made after them.
constexpr size_t kSpareTopics = 512;

}  // namespace

/// The topics of destroyed buses, emptied, for the next buses to take: objects of one kind subscribe to the same names,
/// so a bus that takes them finds its topics made and their lists grown, and neither bus frees or allocates them.
struct NotifyBase::SpareTopics {
  static std::vector<std::unique_ptr<Topics>>& List() {
    static auto* const spares = new std::vector<std::unique_ptr<Topics>>;
    return *spares;
  }
  static std::unique_ptr<Topics> Take() {
    std::vector<std::unique_ptr<Topics>>& spares = List();
    if (spares.empty()) return std::make_unique<Topics>();
    std::unique_ptr<Topics> topics = std::move(spares.back());
    spares.pop_back();
    return topics;
  }
  static void Give(std::unique_ptr<Topics> topics) {
    if (!topics) return;
    Empty(*topics);
    if (List().size() < kSpareTopics) List().push_back(std::move(topics));
  }
  /// Withdraws every subscription, and frees their ids.
  static void Empty(Topics& topics) {
    if (std::exchange(topics.empty, true)) return;
    // Entries that only call members of others hold nothing that must go now, and a bus's topics lie in memory gone
    // cold: their entries wait until each topic is next found, most of them to be written over as the object that is
    // used again subscribes to the same names, or never.
    if (std::exchange(topics.holders, 0) == 0) {
      ++topics.emptyings;
      return;
    }
    // Each topic's entries lie apart, mostly in memory gone cold, and the count of a callback's target that is let go
    // of is taken atomically, which keeps the next load from starting early: asked for first, they arrive together.
    for (const Topic& topic : topics.topics) {
      const auto* first = reinterpret_cast<const char*>(topic.byCallback.data());
      if (!first) continue;
      __builtin_prefetch(first);
      __builtin_prefetch(first + sizeof(NotifyData) - 1);
    }
    for (Topic& topic : topics.topics) {
      for (const NotifyData& entry : topic.byId) Ids().RecoverID(entry.id);
      topic.byId.clear();
      topic.byCallback.clear();
      topic.deliveries = 0;
      topic.emptying = topics.emptyings;
    }
  }
};

NotifyBase::NotifyBase() = default;
// A bus that is freed without `Destory` still gives back its ids, which all buses share.
NotifyBase::~NotifyBase() { SpareTopics::Give(std::move(m_topics)); }

uint32_t NotifyBase::TopicOf(std::string_view funcType) { return TopicNames::Instance().Intern(funcType); }

void NotifyBase::AddNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value) {
  if (!CheckSubscription(funcType, func)) return;
  Subscribe(MakeTopic(TopicOf(funcType)), func, value, Subscribers::kNone);
}

void NotifyBase::AddNotify(uint32_t topic, const LogicalMessageNotifyCallback& func) {
  if (!CheckSubscription(TopicNames::Instance().NameOf(topic), func)) return;
  Subscribe(MakeTopic(topic), func, {}, Subscribers::kNone);
}

NotifyBase::Subscription NotifyBase::Listen(uint32_t topic, const LogicalMessageNotifyCallback& func,
                                            uint32_t subscriber) {
  if (!CheckSubscription(TopicNames::Instance().NameOf(topic), func)) return {};
  Topic& found = MakeTopic(topic);
  const NotifyData* entry = Subscribe(found, func, {}, subscriber);
  if (!entry) return {};
  Subscription subscription;
  subscription.topic = &found;
  subscription.generation = m_generation;
  subscription.serial = entry->serial;
  subscription.place = static_cast<uint32_t>(entry - found.byCallback.data());
  return subscription;
}

void NotifyBase::Withdraw(const Subscription& subscription) {
  if (!subscription.topic || subscription.generation != m_generation) return;
  if (NotifyData* entry = subscription.topic->Find(subscription)) entry->Withdraw();
}

void NotifyBase::Keep(const Subscription& subscription) {
  if (!subscription.topic || subscription.generation != m_generation) return;
  NotifyData* entry = subscription.topic->Find(subscription);
  if (!entry || !entry->Live()) return;
  entry->subscriber = Subscribers::kNone;
  entry->round = 0;
}

uint32_t NotifyBase::TakeSubscriber() { return Subscribers::Instance().Take(); }
void NotifyBase::WithdrawEvery(uint32_t subscriber) { Subscribers::Instance().EndRound(subscriber); }
void NotifyBase::GiveBackSubscriber(uint32_t subscriber) {
  if (subscriber != Subscribers::kNone) Subscribers::Instance().GiveBack(subscriber);
}

NotifyBase::NotifyData* NotifyBase::Subscribe(Topic& topic, const LogicalMessageNotifyCallback& func, const Any& value,
                                              uint32_t subscriber) {
  if (topic.Find(func)) {
    LogSystem::Log("重复注册函数：{}", TopicNames::Instance().NameOf(topic.name));
    return nullptr;
  }
  // A name that is hardly ever delivered must not pile up its withdrawn entries.
  if (topic.deliveries == 0) std::erase_if(topic.byCallback, [](const NotifyData& entry) { return !entry.Live(); });
  const uint32_t round = Subscribers::Instance().RoundOf(subscriber);
  // Pooled objects keep their topics from use to use, and take a second or third subscriber on a topic now and then,
  // when another object binds to them: room for a few from the first spares them growing late, one by one.
  if (topic.byCallback.capacity() == 0) topic.byCallback.reserve(kFirstRoom);
  topic.byCallback.push_back({kNoId, NextSerial(), subscriber, round, false, func, value});
  m_topics->empty = false;
  if (func.keepsAlive() || !value.empty()) ++m_topics->holders;
  m_subscribed |= BitOf(topic.name);
  return &topic.byCallback.back();
}

void NotifyBase::RemoveNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func) {
  Topic* topic = FindTopic(funcType);
  if (NotifyData* entry = topic ? topic->Find(func) : nullptr) entry->Withdraw();
}

void NotifyBase::RemoveNotify(uint32_t topic, const LogicalMessageNotifyCallback& func) {
  Topic* found = FindTopic(topic);
  if (NotifyData* entry = found ? found->Find(func) : nullptr) entry->Withdraw();
}

int NotifyBase::AddNotify2(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value) {
  if (!CheckSubscription(funcType, func)) return kNoId;
  const int id = Ids().GetID();
  const uint32_t topic = TopicOf(funcType);
  MakeTopic(topic).byId.push_back({id, 0, Subscribers::kNone, 0, false, func, value});
  m_topics->empty = false;
  ++m_topics->holders;
  m_subscribed |= BitOf(topic);
  return id;
}

void NotifyBase::RemoveNotify2(std::string_view funcType, int id) {
  Topic* topic = FindTopic(funcType);
  if (!topic) return;
  const auto found = std::ranges::find(topic->byId, id, &NotifyData::id);
  if (found != topic->byId.end()) found->Withdraw();
}

void NotifyBase::Notify(std::string_view funcType, const Any& value) {
  if (m_subscribed == 0) return;
  const uint32_t name = TopicNames::Instance().Find(funcType);
  if (name != TopicNames::kUnknown) Notify(name, value);
}

void NotifyBase::Notify(uint32_t name, const Any& value) {
  if ((m_subscribed & BitOf(name)) == 0) return;
  Topic* topic = FindTopic(name);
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
    // The entry alone tells whether it is live; whether its callback's target lives is read from memory elsewhere.
    if (entry.Live() && entry.callback) {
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
  m_subscribed = 0;
  if (m_topics) SpareTopics::Empty(*m_topics);
}

void NotifyBase::Destory() {
  ++m_generation;
  m_subscribed = 0;
  // Taken out first: a subscriber's last reference, let go of here, may destroy what posts to this bus.
  SpareTopics::Give(std::move(m_topics));
}

void NotifyBase::ClearMemory() {}

NotifyBase::Topic* NotifyBase::FindTopic(std::string_view name) const {
  return m_topics ? m_topics->Find(TopicNames::Instance().Find(name)) : nullptr;
}

NotifyBase::Topic* NotifyBase::FindTopic(uint32_t topic) const { return m_topics ? m_topics->Find(topic) : nullptr; }

NotifyBase::Topic& NotifyBase::MakeTopic(uint32_t topic) {
  if (!m_topics) m_topics = SpareTopics::Take();
  if (Topic* found = m_topics->Find(topic)) return *found;
  return m_topics->Add(topic);
}

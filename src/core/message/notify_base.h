#pragma once

#include <memory>
#include <string_view>

#include "base/delegate.h"

/// Gets the payload that was posted, and the value that was given when it subscribed.
using LogicalMessageNotifyCallback = Delegate<void(const Any& value, const Any& attachParam)>;

/// The base of payload records. Senders reuse one record of each kind, so a listener copies what it wants to keep.
class LogicNotifyDataBase : public Object {};

/// A bus of named messages, and the root of every object of the logic layer. Main thread only.
///
/// A delivery calls the subscribers of `AddNotify`, newest first, then those of `AddNotify2`, newest first, and
/// allocates nothing. A callback may subscribe (not called this time), withdraw (not called any more), post again, or
/// release the bus, which ends the delivery.
class NotifyBase : public Object {
  struct Topic;

 public:
  /// Where one subscription lies on its bus, so that its subscriber withdraws it without a search. It refers to nothing
  /// once the bus has been released or destroyed, since that withdrew it already.
  class NATIVE Subscription {
    friend class NotifyBase;
    Topic* topic = nullptr;
    uint32_t generation = 0;  ///< the bus's when it was made
    uint32_t serial = 0;      ///< the entry's own
    uint32_t place = 0;       ///< the entry's index then: entries only ever move towards the front
  };

  NotifyBase();
  ~NotifyBase() override;

  /// The number of a name, the same on every bus for the life of the process. A subscriber that keeps it subscribes
  /// and withdraws without finding the name again.
  NATIVE static uint32_t TopicOf(std::string_view funcType);

  /// A callback that is subscribed to the name already is refused.
  void AddNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value = {});
  NATIVE void AddNotify(uint32_t topic, const LogicalMessageNotifyCallback& func);
  void RemoveNotify(std::string_view funcType, const LogicalMessageNotifyCallback& func);
  NATIVE void RemoveNotify(uint32_t topic, const LogicalMessageNotifyCallback& func);
  /// As `AddNotify`, for one of the subscribers of `TakeSubscriber` (or none, 0), and tells where the subscription
  /// lies. A callback that is subscribed to the name already is refused, and the subscription refers to nothing.
  NATIVE Subscription Listen(uint32_t topic, const LogicalMessageNotifyCallback& func, uint32_t subscriber = 0);
  /// Does nothing to a subscription that is gone, whether withdrawn or let go of with the bus's others.
  NATIVE void Withdraw(const Subscription& subscription);
  /// Keeps the subscription after its subscriber's number is given back, as one of none.
  NATIVE void Keep(const Subscription& subscription);

  /// A number for a subscriber that withdraws all its subscriptions at once, on any buses, with `WithdrawEvery`: the
  /// buses pass over those from then on and take them out when they next meet them, so the withdrawal visits none.
  /// The callbacks of such subscriptions are let go of when they are taken out.
  NATIVE static uint32_t TakeSubscriber();
  NATIVE static void WithdrawEvery(uint32_t subscriber);
  /// Withdraws what the number has subscribed, as `WithdrawEvery` does, and frees it for another.
  NATIVE static void GiveBackSubscriber(uint32_t subscriber);
  /// Allows duplicates. Gives the id to withdraw it with, or -1 without a name or a callback.
  int AddNotify2(std::string_view funcType, const LogicalMessageNotifyCallback& func, const Any& value = {});
  void RemoveNotify2(std::string_view funcType, int id);

  void Notify(std::string_view funcType, const Any& value = {});
  /// As the post of the name whose number it is, which code that posts a constant name finds once with `TopicOf`.
  NATIVE void Notify(uint32_t topic, const Any& value = {});

  /// Withdraws every subscription. The bus keeps its storage for the object's next use.
  virtual void Release();
  /// Drops every subscription, and gives the storage to the buses made later.
  virtual void Destory();
  /// Does nothing here; scripts may patch it.
  void ClearMemory();

 private:
  struct NotifyData;
  struct Topics;
  struct SpareTopics;

  Topic* FindTopic(std::string_view name) const;
  Topic* FindTopic(uint32_t topic) const;
  Topic& MakeTopic(uint32_t topic);
  /// The new entry, or null when the callback is subscribed to the topic already.
  NotifyData* Subscribe(Topic& topic, const LogicalMessageNotifyCallback& func, const Any& value, uint32_t subscriber);
  /// Walks the first `count` entries backwards. False when a callback released the bus.
  bool Deliver(std::vector<NotifyData>& entries, size_t count, bool mayErase, const Any& value);

  /// The bit of a topic's number, among 64, that tells whether the topic may have entries.
  static uint64_t BitOf(uint32_t topic) { return uint64_t{1} << (topic % 64); }

  std::unique_ptr<Topics> m_topics;
  /// Raised by `Release` and `Destory`, so that a delivery notices that its entries are gone.
  uint32_t m_generation = 0;
  /// The bits of the topics that have had an entry since the bus was last emptied. A delivery of a name whose bit is
  /// clear ends at once, without reaching for the topics, which most objects' buses hold in memory gone cold.
  uint64_t m_subscribed = 0;
};

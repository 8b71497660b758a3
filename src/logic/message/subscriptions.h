#pragma once

#include <vector>

#include "core/message/notify_base.h"

/// What a pooled listener has subscribed to, so that it can withdraw all of it when it is given back. Withdrawing all
/// of it visits none of the buses. What is still subscribed when it goes stays subscribed.
class NATIVE Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions();

  void Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback);
  void WithdrawFrom(NotifyBase& bus);
  void WithdrawAll();

 private:
  struct Entry {
    Weak<NotifyBase> bus;
    NotifyBase::Subscription subscription;
  };

  std::vector<Entry> m_entries;
  uint32_t m_subscriber = 0;  ///< its number among the bus's subscribers, taken with the first subscription
};

#pragma once

#include <vector>

#include "core/message/notify_base.h"

/// What a pooled listener has subscribed to, so that it can withdraw all of it when it is given back.
class NATIVE Subscriptions {
 public:
  void Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback);
  void WithdrawFrom(NotifyBase& bus);
  void WithdrawAll();

 private:
  struct Entry {
    Weak<NotifyBase> bus;
    NotifyBase::Subscription subscription;
  };

  std::vector<Entry> m_entries;
};

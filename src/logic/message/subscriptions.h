#pragma once

#include <array>
#include <span>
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
  /// A listener takes a handful of subscriptions, so the first few lie in the listener itself: most listeners then
  /// free nothing of their own when they are destroyed.
  static constexpr size_t kInline = 4;

  std::span<Entry> Inline() { return {m_inline.data(), m_inlineCount}; }
  template <class F>
  void ForEach(F&& visit) {
    for (Entry& entry : Inline()) visit(entry);
    for (Entry& entry : m_more) visit(entry);
  }

  std::array<Entry, kInline> m_inline;
  uint32_t m_inlineCount = 0;
  std::vector<Entry> m_more;  ///< those after the first few, in order
  uint32_t m_subscriber = 0;  ///< its number among the bus's subscribers, taken with the first subscription
};

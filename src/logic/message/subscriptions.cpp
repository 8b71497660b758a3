/*
 * Records a listener's bus subscriptions in the order they were made, the first four in a fixed
 * array and the rest in a vector. They share one subscriber number, taken at the first `Add`, by
 * which `WithdrawAll` drops them together; `WithdrawFrom` goes through the entries of one bus
 * instead.
 */
#include "logic/message/subscriptions.h"

#include <algorithm>

Subscriptions::~Subscriptions() {
  ForEach([](const Entry& entry) {
    // A bus that is already gone needs nothing kept.
    if (const Ref<NotifyBase> bus = entry.bus.Lock()) bus->Keep(entry.subscription);
  });
  NotifyBase::GiveBackSubscriber(m_subscriber);
}

void Subscriptions::Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback) {
  if (m_subscriber == 0) m_subscriber = NotifyBase::TakeSubscriber();
  Entry entry{&bus, bus.Listen(NotifyBase::TopicOf(message), callback, m_subscriber)};
  if (m_inlineCount < kInline && m_more.empty()) {
    m_inline[m_inlineCount++] = entry;
  } else {
    m_more.push_back(entry);
  }
}

void Subscriptions::WithdrawFrom(NotifyBase& bus) {
  const Weak<NotifyBase> link = &bus;
  ForEach([&](const Entry& entry) {
    if (entry.bus == link) bus.Withdraw(entry.subscription);
  });
  // The ones kept move up, in order, so the first few stay in the listener.
  size_t kept = 0;
  for (Entry& entry : Inline()) {
    if (!(entry.bus == link)) m_inline[kept++] = entry;
  }
  std::erase_if(m_more, [&](const Entry& entry) { return entry.bus == link; });
  // With buses A B A C in the array and A D behind, withdrawing from A leaves B C, then D moves up
  // and the vector is empty.
  for (auto each = m_more.begin(); kept < kInline && each != m_more.end();) {
    m_inline[kept++] = *each;
    each = m_more.erase(each);
  }
  m_inlineCount = static_cast<uint32_t>(kept);
}

void Subscriptions::WithdrawAll() {
  NotifyBase::WithdrawEvery(m_subscriber);
  m_inlineCount = 0;
  m_more.clear();
}

#include "logic/message/subscriptions.h"

Subscriptions::~Subscriptions() {
  for (const Entry& entry : m_entries) {
    if (const Ref<NotifyBase> bus = entry.bus.Lock()) bus->Keep(entry.subscription);
  }
  NotifyBase::GiveBackSubscriber(m_subscriber);
}

void Subscriptions::Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback) {
  if (m_subscriber == 0) m_subscriber = NotifyBase::TakeSubscriber();
  m_entries.push_back({&bus, bus.Listen(NotifyBase::TopicOf(message), callback, m_subscriber)});
}

void Subscriptions::WithdrawFrom(NotifyBase& bus) {
  const Weak<NotifyBase> link = &bus;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (const Entry& entry = m_entries[i]; entry.bus == link) bus.Withdraw(entry.subscription);
  }
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.bus == link; });
}

void Subscriptions::WithdrawAll() {
  NotifyBase::WithdrawEvery(m_subscriber);
  m_entries.clear();
}

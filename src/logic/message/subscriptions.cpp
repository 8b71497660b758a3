#include "logic/message/subscriptions.h"

void Subscriptions::Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback) {
  m_entries.push_back({&bus, bus.Listen(NotifyBase::TopicOf(message), callback)});
}

void Subscriptions::WithdrawFrom(NotifyBase& bus) {
  const Weak<NotifyBase> link = &bus;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (const Entry& entry = m_entries[i]; entry.bus == link) bus.Withdraw(entry.subscription);
  }
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.bus == link; });
}

void Subscriptions::WithdrawAll() {
  // A withdrawal calls no callback, so the entries stay in place until the end. A run of them on one bus locks it once.
  for (const Entry& entry : m_entries) NotifyBase::Prefetch(entry.subscription);
  Ref<NotifyBase> bus;
  for (size_t i = m_entries.size(); i-- > 0;) {
    const Entry& entry = m_entries[i];
    if (i + 1 == m_entries.size() || !(entry.bus == m_entries[i + 1].bus)) bus = entry.bus.Lock();
    if (bus) bus->Withdraw(entry.subscription);
  }
  m_entries.clear();
}

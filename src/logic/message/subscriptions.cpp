#include "logic/message/subscriptions.h"

void Subscriptions::Add(NotifyBase& bus, std::string_view message, const LogicalMessageNotifyCallback& callback) {
  bus.AddNotify(message, callback);
  m_entries.push_back({&bus, message, callback});
}

void Subscriptions::WithdrawFrom(NotifyBase& bus) {
  const Weak<NotifyBase> link = &bus;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (const Entry entry = m_entries[i]; entry.bus == link) bus.RemoveNotify(entry.message, entry.callback);
  }
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.bus == link; });
}

void Subscriptions::WithdrawAll() {
  while (!m_entries.empty()) {
    const Entry entry = std::move(m_entries.back());
    m_entries.pop_back();
    if (const Ref<NotifyBase> bus = entry.bus.Lock()) bus->RemoveNotify(entry.message, entry.callback);
  }
}

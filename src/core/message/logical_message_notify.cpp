/*
 * Gives each message number its name and its topic once, in the constructor, and then passes
 * subscriptions and messages on to one private `NotifyBase`. The overloads that take a number turn
 * it into a name and share the checks of those that take a name. Both forms end at the same topic,
 * so a listener added by name also hears a message sent by number.
 */
#include "core/message/logical_message_notify.h"

#include "core/log/log_system.h"

LogicalMessageNotify::LogicalMessageNotify() {
  // A number without a name still gets an entry in both lists, so that an index always equals its
  // number.
  for (int number = 0; number < static_cast<int>(ELogicalMessageType::Count); ++number) {
    m_list.push_back(EnumName(static_cast<ELogicalMessageType>(number)));
    // The 0 is only a filler, and may also be the topic of a real name, so the name must be
    // checked before the topic is used.
    m_topics.push_back(m_list.back().empty() ? 0 : NotifyBase::TopicOf(m_list.back()));
  }
}

void LogicalMessageNotify::AddNotify(ELogicalMessageType type, const LogicalMessageNotifyCallback& func,
                                     const Any& attach) {
  AddNotify(NameOf(type), func, attach);
}

void LogicalMessageNotify::AddNotify(std::string_view name, const LogicalMessageNotifyCallback& func,
                                     const Any& attach) {
  if (!func || name.empty()) return LogSystem::LogError("Logic message add notify param error.");
  m_notify.AddNotify(name, func, attach);
}

void LogicalMessageNotify::RemoveNotify(ELogicalMessageType type, const LogicalMessageNotifyCallback& func) {
  RemoveNotify(NameOf(type), func);
}

void LogicalMessageNotify::RemoveNotify(std::string_view name, const LogicalMessageNotifyCallback& func) {
  if (!func || name.empty()) return LogSystem::LogError("Logic message remove notify param error.");
  m_notify.RemoveNotify(name, func);
}

int LogicalMessageNotify::AddNotify2(ELogicalMessageType type, const LogicalMessageNotifyCallback& func,
                                     const Any& attach) {
  return AddNotify2(NameOf(type), func, attach);
}

int LogicalMessageNotify::AddNotify2(std::string_view name, const LogicalMessageNotifyCallback& func,
                                     const Any& attach) {
  // Unlike `AddNotify`, this accepts the same callback twice for one name, each time with an id of
  // its own.
  if (func && !name.empty()) return m_notify.AddNotify2(name, func, attach);
  LogSystem::LogError("Logic message add notify2 param error.");
  return -1;
}

void LogicalMessageNotify::RemoveNotify2(ELogicalMessageType type, int id) { RemoveNotify2(NameOf(type), id); }

void LogicalMessageNotify::RemoveNotify2(std::string_view name, int id) {
  if (name.empty()) return LogSystem::LogError("Logic message remove notify2 param error.");
  // The id is looked for under this name only; paired with another name it withdraws nothing.
  m_notify.RemoveNotify2(name, id);
}

void LogicalMessageNotify::Notify(ELogicalMessageType type, const Any& value) {
  const std::string_view name = NameOf(type);
  // The overload for names logs the empty name and skips the scripts; going on would deliver to
  // the filler topic.
  if (name.empty()) return Notify(name, value);
  // The stored topic spares a lookup of the name.
  m_notify.Notify(m_topics[static_cast<size_t>(type)], value);
  ScriptListener.TryInvoke(name, value);
}

void LogicalMessageNotify::Notify(std::string_view name, const Any& value) {
  NotifyCS(name, value);
  if (!name.empty()) ScriptListener.TryInvoke(name, value);
}

void LogicalMessageNotify::NotifyCS(std::string_view name, const Any& value) {
  if (name.empty()) return LogSystem::LogError("Logic message notify param error");
  m_notify.Notify(name, value);
}

// `NotifyBase::ClearMemory` has an empty body, so every subscription stays.
void LogicalMessageNotify::ClearMemory() { m_notify.ClearMemory(); }

std::string_view LogicalMessageNotify::NameOf(ELogicalMessageType type) const {
  const int number = static_cast<int>(type);
  CheckIndex(number, std::ssize(m_list));
  return m_list[number];
}

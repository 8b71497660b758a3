#pragma once

#include <string>
#include <vector>

#include "core/core_singleton.h"
#include "core/message/logical_message_type.h"
#include "core/message/notify_base.h"

/// The game-wide bus. A message reaches the client's own listeners, in the order of `NotifyBase`, and then the scripts,
/// which see every message without subscribing. Main thread only.
///
/// A message goes by its number or its name. A number without a name throws `OutOfRange`; an empty name or a missing
/// callback is logged.
class LogicalMessageNotify final : public CoreSingleton<LogicalMessageNotify> {
 public:
  /// Where messages go on to the scripts. The start-up sequence fills it.
  NATIVE static inline Delegate<void(std::string_view name, const Any& value)> ScriptListener;

  void AddNotify(ELogicalMessageType type, const LogicalMessageNotifyCallback& func, const Any& attach = {});
  void AddNotify(std::string_view name, const LogicalMessageNotifyCallback& func, const Any& attach = {});
  void RemoveNotify(ELogicalMessageType type, const LogicalMessageNotifyCallback& func);
  void RemoveNotify(std::string_view name, const LogicalMessageNotifyCallback& func);
  /// Gives the subscription's id, or -1.
  int AddNotify2(ELogicalMessageType type, const LogicalMessageNotifyCallback& func, const Any& attach = {});
  int AddNotify2(std::string_view name, const LogicalMessageNotifyCallback& func, const Any& attach = {});
  void RemoveNotify2(ELogicalMessageType type, int id);
  void RemoveNotify2(std::string_view name, int id);

  void Notify(ELogicalMessageType type, const Any& value = {});
  void Notify(std::string_view name, const Any& value = {});
  /// Leaves the scripts out.
  void NotifyCS(std::string_view name, const Any& value = {});

  void ClearMemory();

 private:
  friend CoreSingleton;
  LogicalMessageNotify();

  std::string_view NameOf(ELogicalMessageType type) const;

  std::vector<std::string> m_list;  ///< the names, by number
  std::vector<uint32_t> m_topics;   ///< their numbers on the buses, by number
  NotifyBase m_notify;
};

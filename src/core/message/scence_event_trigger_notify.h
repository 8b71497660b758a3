#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/core_singleton.h"
#include "core/message/id_creator.h"
#include "core/message/notify_base.h"

enum class ESceneEventState { ENTER, LEAVE };

/// `object` is the world object that entered or left.
using SceneEventTriggerNotifyCallback =
    Delegate<void(const Ref<NotifyBase>& object, ESceneEventState state, const Any& attachObject)>;

/// The bus of scene triggers, by free event names. Main thread only.
///
/// A delivery calls the subscribers of `AddNotify`, newest first, then those of `AddNotify2`, newest first. One that is
/// added meanwhile waits for the next delivery; one that is removed is not called any more.
class ScenceEventTriggerNotify final : public CoreSingleton<ScenceEventTriggerNotify> {
 public:
  /// A callback that is subscribed to the name already keeps its first attach object.
  void AddNotify(const std::string& eventName, const SceneEventTriggerNotifyCallback& callback, const Any& attach = {});
  void RemoveNotify(const std::string& eventName, const SceneEventTriggerNotifyCallback& callback);
  /// Gives the subscription's id, or -1 without a name or a callback.
  int AddNotify2(const std::string& eventName, const SceneEventTriggerNotifyCallback& callback, const Any& attach = {});
  /// The id is free for reuse at once.
  void RemoveNotify2(const std::string& eventName, int id);

  void Notify(const std::string& eventName, const Ref<NotifyBase>& object, ESceneEventState state);

 private:
  friend CoreSingleton;
  ScenceEventTriggerNotify();

  struct NotifyData;
  using Registry = std::map<std::string, std::vector<Ref<NotifyData>>>;

  Registry m_NotifyFunDic;
  Registry m_NotifyFunDic2;  ///< subscriptions with ids
  IDCreatorNotify m_idCreator;
};

/*
 * Declares the payloads that go with logic notifications, and the class that fills and posts them.
 * Game objects and actions are held weakly, since a shared record stays around between uses and
 * must not keep them alive; a listener locks the link and has to allow for getting nothing. The
 * usual path is `G`, then `Post` with the message named above the record's type.
 */
#pragma once

#include <string>
#include <vector>

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "core/message/notify_base.h"
#include "engine/animation/clip_player.h"

// Only declared, because the records and signatures here hold these types through `Weak` and
// `Ref`.
class AnimationObject;
class CreatureObject;
namespace Engine {
class Renderer;
}
namespace RoleAction::Base {
class IObjectAction;
}

/// "AnimationStart" and "AnimationEnd"
struct LogicNotifyData1 final : LogicNotifyDataBase {
  Weak<AnimationObject> animObj;
  // A copy of the text, so the view given to `G` need not outlive that call.
  std::string preAnimName;
  std::string nowAnimName;
  Engine::WrapMode preWrapMode = Engine::WrapMode::Default;
};

/// "AnimationClipIsNull"
struct LogicNotifyData2 final : LogicNotifyDataBase {
  Weak<AnimationObject> animObj;
  std::string playAnimName;
};

/// "AnimationChanged"
struct LogicNotifyData3 final : LogicNotifyDataBase {
  Weak<AnimationObject> animObj;
  std::string preAnimName;
  std::string nowAnimName;
  Engine::WrapMode wrapMode = Engine::WrapMode::Default;
  // The defaults count for a new record alone: `G` sets these fields again at each reuse.
  bool bClearPreAnim = false;
  float fFadeTime = 0.f;
  Engine::QueueMode queueMode = Engine::QueueMode::CompleteOthers;
};

/// "TellServerSkill"
struct LogicNotifyData4 final : LogicNotifyDataBase {
  void GetTargetPosXYZ(OUT float& x, OUT float& y, OUT float& z) const;

  int SkillID = 0;
  Weak<CreatureObject> Owner;
  Weak<CreatureObject> Target;
  Vector3 vTargetPos;
};

/// "ActionChanged"
struct LogicNotifyData5 final : LogicNotifyDataBase {
  Weak<RoleAction::Base::IObjectAction> nowAction;
  Weak<RoleAction::Base::IObjectAction> newAction;
  Weak<CreatureObject> Owner;
};

/// "SaveOrignalMatData" and "ClearOrignalMatData"
struct LogicNotifyData6 final : LogicNotifyDataBase {
  // Strong links, so the renderers live through the delivery. A listener that needs the list
  // afterwards takes a copy.
  std::vector<Ref<Engine::Renderer>> renderers;
};

/// "ActionBegin"
struct LogicNotifyData7 final : LogicNotifyDataBase {
  Weak<CreatureObject> Owner;
  Weak<RoleAction::Base::IObjectAction> nowAction;
};

/// Each `G` fills a shared record of its kind and gives it. Send it with `Post`.
class LogicNotifyData {
 public:
  using Text = std::string_view;
  using ObjectAction = RoleAction::Base::IObjectAction;

  // The arguments pick the kind of record: an animation object with two names and a wrap mode
  // gives `LogicNotifyData1`, with one name `LogicNotifyData2`.
  static Ref<LogicNotifyData1> G(const Ref<AnimationObject>& obj, Text preName, Text nowName,
                                 Engine::WrapMode preWrapMode);
  static Ref<LogicNotifyData2> G(const Ref<AnimationObject>& obj, Text playName);
  static Ref<LogicNotifyData3> G(const Ref<AnimationObject>& obj, Text preName, Text nowName, Engine::WrapMode wMode,
                                 bool clear, float fadeTime, Engine::QueueMode qMode);
  static Ref<LogicNotifyData4> G(int skillID, const Ref<CreatureObject>& owner, const Ref<CreatureObject>& target,
                                 const Vector3& vTargetPos);
  static Ref<LogicNotifyData5> G(const Ref<ObjectAction>& nowAction, const Ref<ObjectAction>& newAction,
                                 const Ref<CreatureObject>& owner);
  static Ref<LogicNotifyData6> G(const std::vector<Ref<Engine::Renderer>>& renderers);
  static Ref<LogicNotifyData7> G(const Ref<CreatureObject>& obj, const Ref<ObjectAction>& action);

  /// While the record is being delivered `G` fills another, so every listener sees what was posted. Once delivered,
  /// a record of renderers is emptied.
  NATIVE static void Post(NotifyBase& bus, Text message, const Ref<LogicNotifyDataBase>& record);
};

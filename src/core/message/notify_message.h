/*
 * Gives posters and subscribers one shared constant for each message name, so that both hand
 * `NotifyBase` the same text. The first group goes over the bus of the one object concerned, the
 * second over the global bus. Each bus keeps its own subscriptions, so a name posted on one is not
 * heard by those who subscribed to it on another. Code that posts a name often can turn it into
 * its number once with `NotifyBase::TopicOf`.
 */
#pragma once

#include <string_view>

/// The names of the messages that the logic layer posts.
class NotifyMessage {
 public:
  // On the bus of the object concerned.
  static constexpr std::string_view MainBodyAttached = "MainBodyAttached";
  // A topic of its own: subscribers of `MainBodyAttached` alone do not get it.
  static constexpr std::string_view MainBodyAttached2 = "MainBodyAttached2";
  static constexpr std::string_view MainBodyReplace = "MainBodyReplace";
  static constexpr std::string_view BindSuccess = "BindSuccess";
  static constexpr std::string_view SelfRelease = "SelfRelease";
  static constexpr std::string_view OnVisible = "OnVisible";
  // The text is the key, spelling included, so a listener that writes the name out itself must
  // match it letter for letter.
  static constexpr std::string_view SaveOrignalMatData = "SaveOrignalMatData";
  static constexpr std::string_view RecoverSelfMaterial = "RecoverSelfMaterial";
  static constexpr std::string_view ClearOrignalMatData = "ClearOrignalMatData";
  static constexpr std::string_view SetPartEnd = "SetPartEnd";
  static constexpr std::string_view ActionBegin = "ActionBegin";
  static constexpr std::string_view ActionChanged = "ActionChanged";
  static constexpr std::string_view AddComponent = "AddComponent";
  static constexpr std::string_view RemoveComponent = "RemoveComponent";
  static constexpr std::string_view AnimationClipIsNull = "AnimationClipIsNull";
  static constexpr std::string_view AnimationStart = "AnimationStart";
  static constexpr std::string_view AnimationEnd = "AnimationEnd";
  static constexpr std::string_view AnimationChanged = "AnimationChanged";
  static constexpr std::string_view CreatureSpeedChange = "CreatureSpeedChange";

  // On `LogicBaseGlobal::LogicGlobalNotify`.
  static constexpr std::string_view TellServerSkill = "TellServerSkill";
  static constexpr std::string_view LogicObjectRelease = "LogicObjectRelease";
  static constexpr std::string_view OnRemoveComponent = "OnRemoveComponent";
  static constexpr std::string_view ObjectResLoadSuccess = "ObjectResLoadSuccess";
};

#pragma once

#include <string>

#include "base/math/vector.h"
#include "core/message/notify_base.h"

/// The payload of a message that carries one integer.
struct IntBoxing {
  IntBoxing() = default;
  explicit IntBoxing(int value) : Value(value) {}

  int Value = 0;
};

/// `SlipSelfTo`
struct LogicSourceNotifyData1 final : LogicNotifyDataBase {
  Weak<NotifyBase> Owner;  ///< a creature
  Vector3 Point;
  float time = 0.f;
  int type = 0;  ///< the move's id
};

/// `StartSelfMove`
struct LogicSourceNotifyData2 final : LogicNotifyDataBase {
  Weak<NotifyBase> Owner;  ///< a creature
  bool bRun = false;
  std::string sClassType;
};

/// `StoryShield`: what to hide or show.
struct LogicSourceNotifyData5 final : LogicNotifyDataBase {
  bool mNPC = true;
  bool mMonster = true;
  bool mBoss = true;
  bool mPets = true;
  bool mCountry = true;
  bool mPlayerInfo = true;
  bool mOtherPlayer = true;
  bool mOtherPlayerEffect = true;
  bool mUI = true;
};

/// `StoryShowUI`: a dialogue.
struct LogicSourceNotifyData6 final : LogicNotifyDataBase {
  std::string mViewName;
  int mEDialogueType = 0;
  std::string mStoryName;
  float mGUID = 0.f;
  float mSpaceTime = 0.f;
};

/// `StoryBubble`
struct LogicSourceNotifyData7 final : LogicNotifyDataBase {
  uint64_t mModelGameID = 0;
  float mDuraTime = 0.f;
  std::string mBubbleText;
};

/// `StoryShowUI`: a boss arrives.
struct LogicSourceNotifyData8 final : LogicNotifyDataBase {
  std::string mViewName;
  std::string mBossChineseName;
  std::string mBossEnglishName;
  float mDuraTime = 0.f;
};

/// The next line of a dialogue.
struct LogicSourceNotifyData9 final : LogicNotifyDataBase {
  std::string mStoryName;
  int mModelTableID = 0;
  std::string mStrDialogue;
  int mFlag = 0;
};

/// `StoryShowUI`: the button that skips ahead.
struct LogicSourceNotifyData10 final : LogicNotifyDataBase {
  std::string mViewName;
  std::string mStoryName;
  bool mIsShow = true;
  int mJumpGUID = 0;
};

/// `StoryShowUI`: eyes open or close.
struct LogicSourceNotifyData11 final : LogicNotifyDataBase {
  std::string mViewName;
  int mTypeValue = 0;
};

/// Each `G` fills the one shared record of its kind, field by field, and gives it.
class LogicSourceNotifyData {
 public:
  using Text = std::string_view;

  static Ref<LogicSourceNotifyData1> G(const Ref<NotifyBase>& owner, const Vector3& point, float time, int type);
  static Ref<LogicSourceNotifyData2> G(const Ref<NotifyBase>& owner, bool run, Text classType);
  static Ref<LogicSourceNotifyData5> G(bool npc, bool monster, bool boss, bool pets, bool country, bool playerInfo,
                                       bool otherPlayer, bool otherPlayerEffect, bool ui);
  static Ref<LogicSourceNotifyData6> G(Text view, int dialogueType, Text story, float guid, float spaceTime);
  static Ref<LogicSourceNotifyData7> G(uint64_t modelId, float duration, Text bubble);
  static Ref<LogicSourceNotifyData8> G(Text view, Text chineseName, Text englishName, float duration);
  static Ref<LogicSourceNotifyData9> G(Text story, int modelTableId, Text line, int flag);
  static Ref<LogicSourceNotifyData10> G(Text view, Text story, bool show, int jumpGuid);
  static Ref<LogicSourceNotifyData11> G(Text view, int typeValue);
};

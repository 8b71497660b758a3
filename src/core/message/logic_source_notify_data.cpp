/*
 * Builds message payloads without a new record for each message. An overload takes its kind's
 * record from `Shared`, overwrites every field that the struct declares, so that nothing of the
 * last message remains, and returns it. A receiver that holds on to the record sees other values
 * once the same overload runs again, so it must copy what it needs later.
 */
#include "core/message/logic_source_notify_data.h"

namespace {

template <class Record>
Record* Shared() {
  // Each record type has its own static, made by the first call for it and not deleted here, so
  // filling one kind leaves the others as they were.
  static Record* const record = new Record;
  return record;
}

}  // namespace

Ref<LogicSourceNotifyData1> LogicSourceNotifyData::G(const Ref<NotifyBase>& owner, const Vector3& point, float time,
                                                     int type) {
  auto* data = Shared<LogicSourceNotifyData1>();
  // Held weakly, so the record, which outlives the message, does not keep the creature alive.
  data->Owner = owner;
  data->Point = point;
  data->time = time;
  data->type = type;
  return data;
}

Ref<LogicSourceNotifyData2> LogicSourceNotifyData::G(const Ref<NotifyBase>& owner, bool run, Text classType) {
  auto* data = Shared<LogicSourceNotifyData2>();
  data->Owner = owner;
  data->bRun = run;
  // Copied into the record's own string, so the caller's text need not outlive the call.
  data->sClassType = classType;
  return data;
}

// Nine flags of one type: the compiler cannot notice two that are swapped, so callers must keep
// this order.
Ref<LogicSourceNotifyData5> LogicSourceNotifyData::G(bool npc, bool monster, bool boss, bool pets, bool country,
                                                     bool playerInfo, bool otherPlayer, bool otherPlayerEffect,
                                                     bool ui) {
  auto* data = Shared<LogicSourceNotifyData5>();
  data->mNPC = npc;
  data->mMonster = monster;
  data->mBoss = boss;
  data->mPets = pets;
  data->mCountry = country;
  data->mPlayerInfo = playerInfo;
  data->mOtherPlayer = otherPlayer;
  data->mOtherPlayerEffect = otherPlayerEffect;
  data->mUI = ui;
  return data;
}

Ref<LogicSourceNotifyData6> LogicSourceNotifyData::G(Text view, int dialogueType, Text story, float guid,
                                                     float spaceTime) {
  auto* data = Shared<LogicSourceNotifyData6>();
  data->mViewName = view;
  data->mEDialogueType = dialogueType;
  data->mStoryName = story;
  data->mGUID = guid;
  data->mSpaceTime = spaceTime;
  return data;
}

Ref<LogicSourceNotifyData7> LogicSourceNotifyData::G(uint64_t modelId, float duration, Text bubble) {
  auto* data = Shared<LogicSourceNotifyData7>();
  data->mModelGameID = modelId;
  data->mDuraTime = duration;
  data->mBubbleText = bubble;
  return data;
}

Ref<LogicSourceNotifyData8> LogicSourceNotifyData::G(Text view, Text chineseName, Text englishName, float duration) {
  // A record apart from the dialogue's, though both serve `StoryShowUI`: announcing a boss leaves
  // the dialogue's `mViewName` alone.
  auto* data = Shared<LogicSourceNotifyData8>();
  data->mViewName = view;
  data->mBossChineseName = chineseName;
  data->mBossEnglishName = englishName;
  data->mDuraTime = duration;
  return data;
}

Ref<LogicSourceNotifyData9> LogicSourceNotifyData::G(Text story, int modelTableId, Text line, int flag) {
  auto* data = Shared<LogicSourceNotifyData9>();
  data->mStoryName = story;
  data->mModelTableID = modelTableId;
  data->mStrDialogue = line;
  data->mFlag = flag;
  return data;
}

Ref<LogicSourceNotifyData10> LogicSourceNotifyData::G(Text view, Text story, bool show, int jumpGuid) {
  auto* data = Shared<LogicSourceNotifyData10>();
  data->mViewName = view;
  data->mStoryName = story;
  data->mIsShow = show;
  data->mJumpGUID = jumpGuid;
  return data;
}

Ref<LogicSourceNotifyData11> LogicSourceNotifyData::G(Text view, int typeValue) {
  auto* data = Shared<LogicSourceNotifyData11>();
  data->mViewName = view;
  data->mTypeValue = typeValue;
  return data;
}

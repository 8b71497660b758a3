/*
 * Fills shared notification records and sends them over a bus. `G` takes a spare record of its
 * kind from a pool that only grows, overwrites the fields that kind declares and returns it;
 * `Post` lists it as in delivery while the bus notifies, then takes it off the list. The two meet
 * in that list, which `SpareRecord` reads to pass over records still in use. A record that is
 * filled but not yet posted is not listed, so post it before filling another of its kind.
 */
#include "logic/message/logic_notify_data.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "logic/object/creature_object.h"

namespace {

// Works as a stack, since a listener may post while an outer post is still running. It is never
// deleted, so it stays usable while other statics are destroyed at exit.
std::vector<const Object*>& BeingDelivered() {
  static auto* const records = new std::vector<const Object*>;
  return *records;
}

/// There are as many records of a kind as its deliveries have ever nested.
template <class T>
Ref<T> SpareRecord() {
  static auto* const records = new std::vector<Ref<T>>;
  for (const Ref<T>& record : *records) {
    // If a listener of one "ActionChanged" posts another, the first record is listed, so the loop
    // passes it and a second is made. When both are done, the first serves again.
    if (std::ranges::count(BeingDelivered(), record.identity()) == 0) return record;
  }
  return records->emplace_back(New<T>());
}

}  // namespace

void LogicNotifyData4::GetTargetPosXYZ(float& x, float& y, float& z) const {
  x = vTargetPos.x;
  y = vTargetPos.y;
  z = vTargetPos.z;
}

Ref<LogicNotifyData1> LogicNotifyData::G(const Ref<AnimationObject>& obj, Text preName, Text nowName,
                                         Engine::WrapMode preWrapMode) {
  auto data = SpareRecord<LogicNotifyData1>();
  data->animObj = obj;
  data->preAnimName = preName;
  data->nowAnimName = nowName;
  data->preWrapMode = preWrapMode;
  return data;
}

Ref<LogicNotifyData2> LogicNotifyData::G(const Ref<AnimationObject>& obj, Text playName) {
  auto data = SpareRecord<LogicNotifyData2>();
  data->animObj = obj;
  data->playAnimName = playName;
  return data;
}

Ref<LogicNotifyData3> LogicNotifyData::G(const Ref<AnimationObject>& obj, Text preName, Text nowName,
                                         Engine::WrapMode wMode, bool clear, float fadeTime, Engine::QueueMode qMode) {
  auto data = SpareRecord<LogicNotifyData3>();
  data->animObj = obj;
  data->preAnimName = preName;
  data->nowAnimName = nowName;
  data->wrapMode = wMode;
  data->bClearPreAnim = clear;
  data->fFadeTime = fadeTime;
  data->queueMode = qMode;
  return data;
}

Ref<LogicNotifyData4> LogicNotifyData::G(int skillID, const Ref<CreatureObject>& owner,
                                         const Ref<CreatureObject>& target, const Vector3& vTargetPos) {
  auto data = SpareRecord<LogicNotifyData4>();
  data->SkillID = skillID;
  data->Owner = owner;
  data->Target = target;
  data->vTargetPos = vTargetPos;
  return data;
}

Ref<LogicNotifyData5> LogicNotifyData::G(const Ref<ObjectAction>& nowAction, const Ref<ObjectAction>& newAction,
                                         const Ref<CreatureObject>& owner) {
  auto data = SpareRecord<LogicNotifyData5>();
  data->nowAction = nowAction;
  data->newAction = newAction;
  data->Owner = owner;
  return data;
}

Ref<LogicNotifyData6> LogicNotifyData::G(const std::vector<Ref<Engine::Renderer>>& renderers) {
  auto data = SpareRecord<LogicNotifyData6>();
  // Copies the list, so the caller may change its own while the record is out.
  data->renderers = renderers;
  return data;
}

Ref<LogicNotifyData7> LogicNotifyData::G(const Ref<CreatureObject>& obj, const Ref<ObjectAction>& action) {
  auto data = SpareRecord<LogicNotifyData7>();
  data->Owner = obj;
  data->nowAction = action;
  return data;
}

void LogicNotifyData::Post(NotifyBase& bus, Text message, const Ref<LogicNotifyDataBase>& record) {
  BeingDelivered().push_back(record.identity());
  ScopeExit done([&] {
    // Posts nest, so the last entry is this record's own.
    BeingDelivered().pop_back();
    // A shared record must not keep the renderers alive until its next use.
    if (const Ref<LogicNotifyData6> renderers = Cast<LogicNotifyData6>(record)) renderers->renderers.clear();
  });
  bus.Notify(message, record);
}

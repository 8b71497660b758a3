/*
 * Carries a tween's progress to one target object through the property tweens attached to it. The
 * first step starts them; later steps ease the tween's linear progress once and hand the result to
 * each. The step that ends a loop runs their end step instead, and may then swap them to play
 * back. A target whose object has gone is no longer started or updated. The derived type adds a
 * running time of its own, after which it calls its callback and asks the tween to drop it.
 */
#include "ui/framework/tween/tween_obj_data.h"

#include "base/error.h"
#include "base/scope_exit.h"
#include "engine/platform/log.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "ui/framework/tween/tw_pro_data.h"

namespace UI::UICtrl::Tween {

namespace {

constexpr int kMostFreePerClass = 128;

ObjPool::ObjTypePool<TweenObjData>& FreeTods() {
  static auto* const pool = new ObjPool::ObjTypePool<TweenObjData>(kMostFreePerClass);
  return *pool;
}

}  // namespace

Ref<TweenObjData> TweenObjData::GetItem(const Type& type) {
  // Compared by identity, so only these two exact classes are accepted; another type throws.
  if (&type == &TypeOf<TweenObjData>()) return FreeTods().GetObj<TweenObjData>();
  if (&type == &TypeOf<TweenObjIndData>()) return FreeTods().GetObj<TweenObjIndData>();
  throw InvalidArgument("{} is no kind of tween target", type.name());
}

Any TweenObjData::key() const {
  // Generated on first request and then kept, so the tween's map finds the target under the same
  // key later. A reset clears it, and the next use gets a new number.
  if (m_key.empty()) m_key = autoKeyFlag + std::to_string(autoKeyIndex++);
  return m_key;
}

void TweenObjData::set_obj(const Ref<Object>& value) {
  m_obj = value;
  // Remembers that an object was given, so that `CanGoOn` can tell a target that never had one,
  // which goes on, from one whose object has gone.
  m_hasObj = static_cast<bool>(value);
}

void TweenObjData::ResetData() {
  m_tweenLite = nullptr;
  m_key = nullptr;
  set_obj(nullptr);
  easeType = EEaseType::linear;
  isStarted = false;
  // Recycling a property tween leaves this list alone, and clearing keeps its room for the next use.
  for (const Ref<TwProDataBase>& pro : m_tweenPros) TwProDataBase::Recycle(pro);
  m_tweenPros.clear();
}

void TweenObjData::GiveUp() {}

void TweenObjData::AddTweenProData(const Ref<TwProDataBase>& data) {
  if (!data) return;
  data->m_tObjData = Ref<TweenObjData>(this);
  m_tweenPros.push_back(data);
}

bool TweenObjData::CanGoOn() const { return !m_hasObj || static_cast<bool>(m_obj); }

void TweenObjData::OnUpdate() {
  if (!isStarted) Start();
  // Looked up after `Start`, which can run script code that recycles the target; the reset leaves
  // no tween here, and the step stops.
  const Ref<TweenLite> tween = m_tweenLite.Lock();
  if (!tween) return;
  const ScopedValue stepping(m_stepping, tween.get());
  if (!tween->isLoopEnd) return DoUpdate();
  OnEnd();
  // With three loops the values are swapped after the first and second, and left as they are after
  // the third.
  if (!tween->isEnd && tween->revertOnLoopEnd) RevertValue();
}

void TweenObjData::Start() {
  if (!CanGoOn()) return;
  // A script that recycles the target while it starts gets it back reset: the mark belongs to no one then.
  const Lease<TweenObjData> starting = this;
  ForEachPro(&TwProDataBase::Start);
  if (starting) isStarted = true;
}

void TweenObjData::DoUpdate() {
  const Ref<TweenLite> tween = Owner();
  if (!tween || !CanGoOn()) return;
  // Eased over 0 to 1, so one factor serves property tweens of differing ranges.
  UpdatePros(EaseUtils::Instance().GetValue(0.f, 1.f, tween->pct, easeType));
}

void TweenObjData::OnEnd() {
  if (CanGoOn()) ForEachPro(&TwProDataBase::OnEnd);
}

void TweenObjData::RevertValue() { ForEachPro(&TwProDataBase::RevertValue); }

void TweenObjData::Recover() { FreeTods().RecycleObj(this); }

void TweenObjData::ForEachPro(void (TwProDataBase::*step)()) {
  // By index with the size read each time, because a step may run script code that adds to the
  // list or resets it, which would invalidate iterators.
  for (size_t i = 0; i < m_tweenPros.size(); ++i) {
    const Ref<TwProDataBase> pro = m_tweenPros[i];
    Engine::Guarded([&] { (pro.get()->*step)(); });
  }
}

void TweenObjData::UpdatePros(float eased) {
  for (size_t i = 0; i < m_tweenPros.size(); ++i) {
    const Ref<TwProDataBase> pro = m_tweenPros[i];
    Engine::Guarded([&] { pro->Update(eased); });
  }
}

// ----- TweenObjIndData

void TweenObjIndData::ResetData() {
  TweenObjData::ResetData();
  time = dt = 0.f;
  st = 0.;
  funcOnEnd = nullptr;
  attachParamOnEnd = nullptr;
}

void TweenObjIndData::Start() {
  // The clock starts at the target's first step, so the tween's delay does not count towards
  // `time`. Later loops do not restart it.
  st = Engine::Time::preciseTime();
  TweenObjData::Start();
}

void TweenObjIndData::DoUpdate() {
  // Comes first, so the properties have this frame's values before the end callback runs.
  TweenObjData::DoUpdate();
  dt = static_cast<float>(Engine::Time::preciseTime() - st);
  // A `time` of 0 or less means no end of its own. With 1 in a tween of 3 s, the target ends at
  // the first step at or past 1 s.
  if (time <= 0.f || dt < time) return;
  const Ref<TweenLite> tween = tweenLite();
  // Copied, as a callback that recycles the target clears these fields.
  const TweenObjCallBack call = funcOnEnd;
  const Any parameter = attachParamOnEnd;
  const Ref<TweenObjData> self = this;
  if (call) Engine::Guarded([&] { call(tween, self, parameter); });
  if (tween) tween->SetObjDataEnd(self);
}

}  // namespace UI::UICtrl::Tween

/*
 * Holds the reusable records through which a tween reads and writes one property of its target.
 * `Init` links the target, `Start` takes or reads the start value, `Update` computes `cv` and
 * writes it through `DoSetValue`, and `OnEnd` writes the exact target value. The concrete classes
 * differ in how they read and write: through callbacks, or through a property found by name.
 * `ResetData` clears links and values, so that a record can serve another target.
 */
#include "ui/framework/tween/tw_pro_data.h"

#include <cmath>
#include <limits>

#include "base/any.h"
#include "base/text/number.h"
#include "base/type.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::UICtrl::Tween {

namespace {

constexpr int kMostFreePerClass = 128;

Ref<Engine::Node> NodeOf(const Ref<Object>& target) {
  if (const Ref<Engine::Node> node = Cast<Engine::Node>(target)) return node;
  if (const Ref<Engine::Component> component = Cast<Engine::Component>(target)) return &component->node();
  return nullptr;
}

// Whatever cannot be read as a number counts as 0, such as the text "abc".
float ToFloat(const Any& value) {
  switch (value.kind()) {
    case Any::Kind::Integer:
      return static_cast<float>(value.integer());
    case Any::Kind::Real:
      return static_cast<float>(value.real());
    case Any::Kind::Flag:
      return value.flag() ? 1.f : 0.f;
    case Any::Kind::Text:
      return Text::TryParse<float>(value.text()).value_or(0.f);
    default:
      return 0.f;
  }
}

/// The value in the form that the property takes; nothing when it takes no number, or when the value has no whole
/// number that fits.
Any FromFloat(float value, const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Real:
      return value;
    case Shape::Kind::Flag:
      // Any value but 0 is true, so a flag going from false to true flips at the first step above
      // 0, not halfway.
      return value != 0.f;
    case Shape::Kind::Text:
      return Text::FromFloat(value);
    case Shape::Kind::Integer:
    case Shape::Kind::Enumeration: {
      // 2.5 gives 2 and 3.5 gives 4.
      const double whole = std::nearbyint(static_cast<double>(value));  // halves to even
      // Tested before the cast, which is undefined for a number that does not fit. The empty
      // result makes `DoSetValue` skip the write, so the property keeps its last value.
      if (!std::isfinite(whole) || std::abs(whole) > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return {};
      }
      return static_cast<int64_t>(whole);
    }
    default:
      return {};
  }
}

}  // namespace

// ----- TwProDataBase

ObjPool::ObjTypePool<TwProDataBase>& TwProDataBase::Pool() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static auto* const pool = new ObjPool::ObjTypePool<TwProDataBase>(kMostFreePerClass);
  return *pool;
}

void TwProDataBase::Recycle(const Ref<TwProDataBase>& data) { Pool().RecycleObj(data); }

void TwProDataBase::ResetData() {
  m_tObjData = nullptr;
  m_trans = nullptr;
  m_ui = nullptr;
  // The one strong link here; kept, it would hold the old target's rectangle.
  m_rect = nullptr;
  m_hasOriginalValue = false;
}

void TwProDataBase::Init(const Ref<Object>& target, const std::string&) {
  m_trans = NodeOf(target);
  m_ui = Cast<MUI::MUIBase>(target);
  // A rectangle cached for an earlier target would otherwise be returned for the new one.
  m_rect = nullptr;
}

Ref<MUI::MUIBase> TwProDataBase::mUi() const { return m_ui.Lock(); }

Ref<Engine::RectTransform> TwProDataBase::rectTransform() const {
  // Only a found rectangle is remembered; while there is none, each call searches again.
  if (m_rect) return m_rect;
  const Ref<Engine::Node> node = mTrans();
  m_rect = node ? node->GetComponent<Engine::RectTransform>() : nullptr;
  return m_rect;
}

// ----- FloatTwProData, Vector2TwProData

void FloatTwProData::ResetData() {
  TwProDataBase::ResetData();
  ResetValues();
  // Letting go of the callbacks also frees what they captured.
  twProGetFunc = nullptr;
  twProSetFunc = nullptr;
}

float FloatTwProData::DoGetValue() { return twProGetFunc ? twProGetFunc(this) : 0.f; }

void FloatTwProData::DoSetValue() { twProSetFunc.TryInvoke(this); }

void Vector2TwProData::ResetData() {
  TwProDataBase::ResetData();
  ResetValues();
  twProGetFunc = nullptr;
  twProSetFunc = nullptr;
}

Engine::Vector2 Vector2TwProData::DoGetValue() { return twProGetFunc ? twProGetFunc(this) : Engine::Vector2(); }

void Vector2TwProData::DoSetValue() { twProSetFunc.TryInvoke(this); }

// ----- TweenProData

void TweenProData::Init(const Ref<Object>& target, const std::string& proName, const float& targetValue) {
  // The inherited form calls the two-argument `Init`, which is virtual and so reaches the override
  // below; the property is looked up there before `tv` is set.
  FloatTwProData::Init(target, proName, targetValue);
}

void TweenProData::Init(const Ref<Object>& target, const std::string& proName) {
  FloatTwProData::Init(target, proName);
  m_target = target;
  m_proName = proName;
  // Looked up once, so each step of the tween costs no search by name.
  m_property = target ? target->GetType().FindProperty(proName) : nullptr;
}

void TweenProData::ResetData() {
  FloatTwProData::ResetData();
  m_target = nullptr;
  m_proName.clear();
  m_property = nullptr;
}

float TweenProData::DoGetValue() {
  const Ref<Object> target = m_target.Lock();
  return target && m_property ? ToFloat(m_property->get(*target)) : 0.f;
}

void TweenProData::DoSetValue() {
  const Ref<Object> target = m_target.Lock();
  // A target that is gone, an unknown name and a property without a setter are all passed over
  // silently.
  if (!target || !m_property || !m_property->set) return;
  // Only the written value is rounded, `cv` keeps its fraction: a whole number going from 0 to 3
  // is written as 2 at 1.5, and the next step is again computed from `ov`.
  if (const Any value = FromFloat(cv, *m_property->shape); !value.empty()) m_property->set(*target, value);
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void TwProDataBase::GiveUp() {}

void TwProDataBase::Start() {}

// `TypeTwProData` overrides this; a class derived directly from the base animates nothing until it
// does the same.
void TwProDataBase::Update(float /*eased*/) {}

void TwProDataBase::OnEnd() {}

void TwProDataBase::RevertValue() {}

}  // namespace UI::UICtrl::Tween

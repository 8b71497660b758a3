#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "base/type.h"
#include "ui/framework/core/obj_pool.h"

namespace Engine {
class Node;
class RectTransform;
}  // namespace Engine

namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

namespace UI::UICtrl::Tween {

class TweenObjData;

/// One animated property of a target. Set one up with `Init` and, to start from a given value, `SetOriginalValue`,
/// then hand it to `TweenObjData::AddTweenProData`. The base does nothing but keep its links.
class TwProDataBase : public Object, public ObjPool::IRecyclable {
 public:
  /// From the pool of its class, as new.
  template <class T>
  NATIVE static Ref<T> GetItem() {
    return Pool().GetObj<T>();
  }
  /// Back to the pool of its class.
  static void Recycle(const Ref<TwProDataBase>& data);

  void ResetData() override;
  void GiveUp() override;
  /// Remembers the target, and its node when it is a node or a component, and the widget when it is one.
  virtual void Init(const Ref<Object>& target, const std::string& proName);
  virtual void Start();
  /// With the eased progress, 0 to 1 and beyond.
  virtual void Update(float /*eased*/);
  virtual void OnEnd();
  /// Swaps the start and target values.
  virtual void RevertValue();

  PROPERTY Ref<TweenObjData> tObjData() const { return m_tObjData.Lock(); }
  /// The target's node; none when it is neither a node nor a component, or is gone.
  PROPERTY Ref<Engine::Node> mTrans() const { return m_trans.Lock(); }
  /// The target when it is a widget; none otherwise, or once it is gone.
  PROPERTY Ref<MUI::MUIBase> mUi() const;
  /// Whether a start value was given.
  PROPERTY bool hasOriginalValue() const { return m_hasOriginalValue; }
  /// The rectangle of the target's node, found once; none without one.
  NATIVE Ref<Engine::RectTransform> rectTransform() const;

 protected:
  bool m_hasOriginalValue = false;

 private:
  friend class TweenObjData;

  NATIVE static ObjPool::ObjTypePool<TwProDataBase>& Pool();

  Lease<TweenObjData> m_tObjData;
  Weak<Engine::Node> m_trans;
  Weak<MUI::MUIBase> m_ui;
  /// A destroyed one tests as absent; the tween lets go of it when it is recycled.
  mutable Ref<Engine::RectTransform> m_rect;
};

/// A property of type `T`: from `ov` (read at the start unless given) to `tv`.
template <class T>
class TypeTwProData : public TwProDataBase {
 public:
  using TwProDataBase::Init;
  virtual void Init(const Ref<Object>& target, const std::string& proName, const T& targetValue) {
    Init(target, proName);
    tv = targetValue;
  }
  virtual void SetOriginalValue(const T& value) {
    ov = value;
    m_hasOriginalValue = true;
  }

  void Start() override {
    if (m_hasOriginalValue) {
      cv = ov;
      DoSetValue();
    } else {
      ov = DoGetValue();
    }
    AfterStart();
  }
  void Update(float eased) override {
    CalcCurValue(eased);
    DoSetValue();
  }
  void OnEnd() override {
    cv = tv;
    DoSetValue();
  }
  void RevertValue() override {
    std::swap(ov, tv);
    AfterStart();
  }

  virtual T DoGetValue() { return T(); }
  virtual void DoSetValue() {}
  virtual void AfterStart() { dv = tv - ov; }
  virtual void CalcCurValue(float eased) { cv = ov + dv * eased; }

  /// Start, target, their difference and the current value.
  T ov{};
  T tv{};
  T dv{};
  T cv{};

 protected:
  void ResetValues() {
    ov = tv = dv = cv = T();
    m_hasOriginalValue = false;
  }
};

class FloatTwProData;
class Vector2TwProData;

using FloatTwProGetFunc = Delegate<float(const Ref<FloatTwProData>& data)>;
/// Writes the data's `cv`.
using FloatTwProSetFunc = Delegate<void(const Ref<FloatTwProData>& data)>;
using Vector2TwProGetFunc = Delegate<Engine::Vector2(const Ref<Vector2TwProData>& data)>;
using Vct2TwProSetFunc = Delegate<void(const Ref<Vector2TwProData>& data)>;

/// A number, read and written through two callbacks. Without a reader it starts from 0; without a writer it only
/// counts.
class FloatTwProData : public TypeTwProData<float> {
 public:
  void ResetData() override;
  float DoGetValue() override;
  void DoSetValue() override;

  FloatTwProGetFunc twProGetFunc;
  FloatTwProSetFunc twProSetFunc;
};

class Vector2TwProData final : public TypeTwProData<Engine::Vector2> {
 public:
  void ResetData() override;
  Engine::Vector2 DoGetValue() override;
  void DoSetValue() override;

  Vector2TwProGetFunc twProGetFunc;
  Vct2TwProSetFunc twProSetFunc;
};

/// The target's property of that name, whatever its type: a number, a flag or a number in a text. An unknown name
/// reads 0 and writes nothing. A whole-number property gets the value rounded half to even.
class TweenProData final : public FloatTwProData {
 public:
  void Init(const Ref<Object>& target, const std::string& proName) override;
  /// The form that scripts call after `TwProDataCtrl.CreateTweenProData`, spelt out so that they find it here.
  void Init(const Ref<Object>& target, const std::string& proName, const float& targetValue) override;
  void ResetData() override;
  float DoGetValue() override;
  void DoSetValue() override;

  PROPERTY const std::string& proName() const { return m_proName; }

 private:
  std::string m_proName;
  Weak<Object> m_target;
  /// Of the target's class, which never changes.
  const Type::Member* m_property = nullptr;
};

}  // namespace UI::UICtrl::Tween

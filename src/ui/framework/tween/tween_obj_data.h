#pragma once

#include <vector>

#include "ui/framework/tween/ease_utils.h"
#include "ui/framework/tween/tween_lite.h"

namespace UI::UICtrl::Tween {

class TwProDataBase;

/// The end callback of a target that keeps its own time: the tween, the target and the parameter.
using TweenObjCallBack =
    Delegate<void(const Ref<TweenLite>& tween, const Ref<TweenObjData>& data, const Any& attachParam)>;

/// One animated object of a tween, with its ease and its property tweens. Targets are pooled per class; recycling one
/// also recycles its property tweens.
class TweenObjData : public Object, public ObjPool::IRecyclable {
 public:
  /// One from the pool of its class, as new.
  static Ref<TweenObjData> GetItem(const Type& type);
  template <class T>
  NATIVE static Ref<T> GetItem() {
    return Cast<T>(GetItem(TypeOf<T>()));
  }

  /// Without one set, the first read makes one that no other target has.
  PROPERTY Any key() const;
  void set_key(const Any& value) { m_key = value; }
  /// What it animates: a node, a component or any object with the named property. Held weakly; once it is gone the
  /// target is skipped.
  PROPERTY Ref<Object> obj() const { return m_obj.Lock(); }
  void set_obj(const Ref<Object>& value);
  PROPERTY Ref<TweenLite> tweenLite() const { return m_tweenLite.Lock(); }
  PROPERTY int tweenProNum() const { return static_cast<int>(m_tweenPros.size()); }

  void ResetData() override;
  void GiveUp() override;
  /// Null is ignored.
  virtual void AddTweenProData(const Ref<TwProDataBase>& data);
  /// False once the object it was made for is gone.
  virtual bool CanGoOn() const;
  virtual void OnUpdate();
  virtual void Start();
  virtual void DoUpdate();
  virtual void OnEnd();
  virtual void RevertValue();
  /// Back to its pool.
  virtual void Recover();

  EEaseType easeType = EEaseType::linear;
  bool isStarted = false;

 protected:
  /// Calls a step of each property tween; one that fails is logged and the others go on.
  void ForEachPro(void (TwProDataBase::*step)());
  void UpdatePros(float eased);

 private:
  friend class TweenLite;

  static inline const std::string autoKeyFlag = "AutoKeyFlag";
  static inline int autoKeyIndex = 0;

  /// The owner, while it steps this target: cheaper to reach than through the lease.
  Ref<TweenLite> Owner() const { return m_stepping ? Ref<TweenLite>(m_stepping) : m_tweenLite.Lock(); }

  Lease<TweenLite> m_tweenLite;
  TweenLite* m_stepping = nullptr;
  mutable Any m_key;
  Weak<Object> m_obj;
  bool m_hasObj = false;
  std::vector<Ref<TwProDataBase>> m_tweenPros;
};

/// A target with a running time of its own, counted from its start. When that time is up its end callback runs and it
/// leaves the tween. Its values still follow the tween's progress, so it stops short of them; scripts expect that.
class TweenObjIndData final : public TweenObjData {
 public:
  void ResetData() override;
  void Start() override;
  void DoUpdate() override;

  /// 0 or less: none.
  float time = 0.f;
  TweenObjCallBack funcOnEnd;
  Any attachParamOnEnd;
  double st = 0.;
  float dt = 0.f;
};

}  // namespace UI::UICtrl::Tween

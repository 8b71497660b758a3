/*
 * Builds pooled property tweens by pairing a getter with a setter. The getter returns the target's
 * present value and the setter writes the tween's current value, `cv`. Both are handed the tween
 * data on each call and find the target through it, so the lambdas written here capture nothing
 * and hold no target alive. Two helpers take an item from the pool and install the pair, and the
 * templates above them derive the variants for one axis or a whole vector. Where the target cannot
 * be found, the built-in getters return a neutral value and the setters do nothing.
 */
#include "ui/framework/tween/tw_pro_data_ctrl.h"

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/layout/rect_transform.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::UICtrl::Tween {

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// May be null, so each caller tests the result before it reads or writes.
Ref<RectTransform> RectOf(const TwProDataBase& data) { return data.rectTransform(); }

// Replaces both functions of the pooled item, so neither can remain from an earlier use. They are
// taken by value and moved: a lambda is not copied again, and a caller's const reference is copied
// just once.
Ref<FloatTwProData> Float(FloatTwProGetFunc get, FloatTwProSetFunc set) {
  const Ref<FloatTwProData> data = TwProDataBase::GetItem<FloatTwProData>();
  data->twProGetFunc = std::move(get);
  data->twProSetFunc = std::move(set);
  return data;
}

// The counterpart of `Float` for tweens that drive two components with one eased progress.
Ref<Vector2TwProData> Pair(Vector2TwProGetFunc get, Vct2TwProSetFunc set) {
  const Ref<Vector2TwProData> data = TwProDataBase::GetItem<Vector2TwProData>();
  data->twProGetFunc = std::move(get);
  data->twProSetFunc = std::move(set);
  return data;
}

/// One axis of the node's local scale.
template <float Vector3::*axis>
Ref<FloatTwProData> ScaleAxis() {
  // The axis is a template argument, so the lambdas need no capture to know which component they
  // handle.
  return Float(
      [](const Ref<FloatTwProData>& data) {
        const Ref<Engine::Node> node = data->mTrans();
        return node ? node->localScale().*axis : 0.f;
      },
      [](const Ref<FloatTwProData>& data) {
        if (const Ref<Engine::Node> node = data->mTrans()) {
          // Reads the whole scale afresh and replaces one component, so tweens on different axes
          // of one node can run together. With a scale of (1, 2, 3) and `cv` 5 on y, it writes (1,
          // 5, 3).
          Vector3 scale = node->localScale();
          scale.*axis = data->cv;
          node->set_localScale(scale);
        }
      });
}

/// One part of a vector property of the rectangle.
template <Vector2 (*read)(const RectTransform&), void (*write)(RectTransform&, const Vector2&), float Vector2::*axis>
Ref<FloatTwProData> RectAxis() {
  return Float(
      [](const Ref<FloatTwProData>& data) {
        const Ref<RectTransform> rect = RectOf(*data);
        return rect ? read(*rect).*axis : 0.f;
      },
      [](const Ref<FloatTwProData>& data) {
        if (const Ref<RectTransform> rect = RectOf(*data)) {
          // Read again at each write, because another tween may have moved the other part since
          // the last one. A size of (100, 40) with `cv` 60 on x becomes (60, 40).
          Vector2 value = read(*rect);
          value.*axis = data->cv;
          write(*rect, value);
        }
      });
}

// Writes both parts without reading first. Run beside a `RectAxis` tween of the same property, it
// overwrites that one's part, and whichever steps later in the frame wins.
template <Vector2 (*read)(const RectTransform&), void (*write)(RectTransform&, const Vector2&)>
Ref<Vector2TwProData> RectPair() {
  return Pair(
      [](const Ref<Vector2TwProData>& data) {
        const Ref<RectTransform> rect = RectOf(*data);
        return rect ? read(*rect) : Vector2();
      },
      [](const Ref<Vector2TwProData>& data) {
        if (const Ref<RectTransform> rect = RectOf(*data)) write(*rect, data->cv);
      });
}

// Plain functions of one shape, so that they can be template arguments of `RectAxis` and
// `RectPair`. A reader must be paired with the writer of the same property, or the tween would
// start from a value unrelated to what it writes.
Vector2 AnchoredPosition(const RectTransform& rect) { return rect.anchoredPosition(); }
void SetAnchoredPosition(RectTransform& rect, const Vector2& value) { rect.set_anchoredPosition(value); }
Vector2 Size(const RectTransform& rect) { return rect.sizeDelta(); }
void SetSize(RectTransform& rect, const Vector2& value) { rect.set_sizeDelta(value); }

}  // namespace

Ref<Vector2TwProData> TwProDataCtrl::CreateAnchoredPositionTwData() {
  return RectPair<AnchoredPosition, SetAnchoredPosition>();
}

Ref<Vector2TwProData> TwProDataCtrl::CreateLocalPositionTwData() {
  return Pair(
      [](const Ref<Vector2TwProData>& data) {
        const Ref<Engine::Node> node = data->mTrans();
        return node ? Vector2(node->localPosition().x, node->localPosition().y) : Vector2();
      },
      [](const Ref<Vector2TwProData>& data) {
        // The node's own z is lost at the first write: one at (3, 4, 7) is read as (3, 4) and ends
        // up at z 0.
        if (const Ref<Engine::Node> node = data->mTrans()) node->set_localPosition({data->cv.x, data->cv.y, 0.f});
      });
}

Ref<FloatTwProData> TwProDataCtrl::CreateAnchoredPositionXTwData() {
  return RectAxis<AnchoredPosition, SetAnchoredPosition, &Vector2::x>();
}

Ref<FloatTwProData> TwProDataCtrl::CreateAnchoredPositionYTwData() {
  return RectAxis<AnchoredPosition, SetAnchoredPosition, &Vector2::y>();
}

Ref<Vector2TwProData> TwProDataCtrl::CreateSizeTwData() { return RectPair<Size, SetSize>(); }
Ref<FloatTwProData> TwProDataCtrl::CreateWidthTwData() { return RectAxis<Size, SetSize, &Vector2::x>(); }
Ref<FloatTwProData> TwProDataCtrl::CreateHeightTwData() { return RectAxis<Size, SetSize, &Vector2::y>(); }

Ref<FloatTwProData> TwProDataCtrl::CreateAlphaTwData() {
  // A widget keeps its own alpha and rebuilds its canvas group from it (and from its hiding and switches), so its
  // fade goes through the widget; a plain node's goes to its canvas group.
  return Float(
      [](const Ref<FloatTwProData>& data) {
        if (const Ref<MUI::MUIBase> widget = data->mUi()) return widget->alpha();
        const Ref<Engine::Node> node = data->mTrans();
        const Ref<Engine::CanvasGroup> group = node ? node->GetComponent<Engine::CanvasGroup>() : nullptr;
        // A node without a canvas group counts as opaque, so a fade starts from 1. Reading does
        // not add the component; only a write does.
        return group ? group->alpha() : 1.f;
      },
      [](const Ref<FloatTwProData>& data) {
        // Returns here so that the node's canvas group is not written as well. The widget receives
        // `cv` unclamped.
        if (const Ref<MUI::MUIBase> widget = data->mUi()) return widget->set_alpha(data->cv);
        if (const Ref<Engine::Node> node = data->mTrans()) {
          // Clamped because `cv` may lie outside the range of an alpha: 1.08 is written as 1, and
          // -0.1 as 0.
          node->GetOrAddComponent<Engine::CanvasGroup>()->set_alpha(std::clamp(data->cv, 0.f, 1.f));
        }
      });
}

Ref<FloatTwProData> TwProDataCtrl::CreateScaleXTwData() { return ScaleAxis<&Vector3::x>(); }
Ref<FloatTwProData> TwProDataCtrl::CreateScaleYTwData() { return ScaleAxis<&Vector3::y>(); }
Ref<FloatTwProData> TwProDataCtrl::CreateScaleZTwData() { return ScaleAxis<&Vector3::z>(); }

Ref<FloatTwProData> TwProDataCtrl::CreateScaleXYZTwData() {
  return Float(
      [](const Ref<FloatTwProData>& data) {
        const Ref<Engine::Node> node = data->mTrans();
        // The x component stands for all three. A scale of (1, 2, 3) is read as 1, and the first
        // write makes the components equal, so y and z jump.
        return node ? node->localScale().x : 0.f;
      },
      [](const Ref<FloatTwProData>& data) {
        if (const Ref<Engine::Node> node = data->mTrans()) node->set_localScale({data->cv, data->cv, data->cv});
      });
}

Ref<FloatTwProData> TwProDataCtrl::CreateFloatTwData(const FloatTwProGetFunc& getFunc,
                                                     const FloatTwProSetFunc& setFunc) {
  // The checks for a missing target live in the built-in lambdas, so functions passed in here must
  // do their own.
  return Float(getFunc, setFunc);
}

Ref<Vector2TwProData> TwProDataCtrl::CreateVector2TwData(const Vector2TwProGetFunc& getFunc,
                                                         const Vct2TwProSetFunc& setFunc) {
  return Pair(getFunc, setFunc);
}

// Installs no getter or setter, unlike the other factories.
Ref<TweenProData> TwProDataCtrl::CreateTweenProData() { return TwProDataBase::GetItem<TweenProData>(); }

}  // namespace UI::UICtrl::Tween

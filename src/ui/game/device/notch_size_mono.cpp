/*
 * Shifts a UI rectangle sideways by the notch's share of the canvas, starting each time from the
 * placement saved in OnCreate. OnStart sends the notch query, and the answer comes back through
 * OrvaneSdkMgr's event, which runs RefreshNotchSize while the component is enabled. OnUpdate adds
 * the case no event reports: the device being turned.
 */
#include "ui/game/device/notch_size_mono.h"

#include "engine/scene/node.h"
#include "ui/game/device/orvane_sdk_mgr.h"

namespace tarvek {

namespace {

using Engine::Vector2;

bool IsLandscapeLeft() {
  return OrvaneSdkTool::OrvaneSdkMgr::instance().backend().orientation() == Engine::ScreenOrientation::LandscapeLeft;
}

// Coinciding anchors mean the size doesn't follow the parent; the tiny bound absorbs float
// rounding.
bool IsFixedSize(const Engine::RectTransform& rect) {
  return (rect.anchorMax() - rect.anchorMin()).sqrMagnitude() < 1e-10f;
}

}  // namespace

void NotchSizeMono::OnCreate() {
  rect = node().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  preAnchoredPos = rect->anchoredPosition();
  offsetMin = rect->offsetMin();
  offsetMax = rect->offsetMax();
}

void NotchSizeMono::OnEnable() {
  RefreshNotchSize();
  OrvaneSdkTool::OrvaneSdkMgr::instance().OnNotchSizeChangedAction.AddListener(
      {this, &NotchSizeMono::RefreshNotchSize});
}

void NotchSizeMono::OnStart() { OrvaneSdkTool::OrvaneSdkMgr::instance().getNotchSize(); }

void NotchSizeMono::OnUpdate() {
  if (rect && IsLandscapeLeft() != isLandscapeLeft) RefreshNotchSize();
}

void NotchSizeMono::OnDisable() {
  RefreshNotchSize();
  OrvaneSdkTool::OrvaneSdkMgr::instance().OnNotchSizeChangedAction.RemoveListener(
      {this, &NotchSizeMono::RefreshNotchSize});
}

void NotchSizeMono::RefreshNotchSize() {
  isLandscapeLeft = IsLandscapeLeft();
  const auto root = node().root().GetComponent<Engine::RectTransform>();
  if (!rect || !root) return;

  // Converts screen pixels to canvas units: a notch of 90 on a screen 1800 wide with a canvas 1200
  // wide gives 90 / 1800 * 1200 = 60. A screen size of 0 gives no shift.
  const float notch = OrvaneSdkTool::OrvaneSdkMgr::instance().notchSize();
  const float screen = static_cast<float>(isLandscapeLeft ? Engine::Screen::width() : Engine::Screen::height());
  const float canvas = isLandscapeLeft ? root->rect().width : root->rect().height;
  const float shift = screen > 0.f ? notch / screen * canvas : 0.f;

  // Restoring the saved offsets first undoes the previous shift, so repeated refreshes don't add
  // up.
  rect->set_offsetMin(offsetMin);
  rect->set_offsetMax(offsetMax);
  // The notch pushes only sideways: a stretched rectangle gives up its saved inset on the notch's side, and keeps
  // its top and bottom as they were.
  if (isLandscapeLeft) {
    rect->set_anchoredPosition(preAnchoredPos + Vector2(shift, 0.f));
    if (!IsFixedSize(*rect)) rect->set_offsetMax({0.f, rect->offsetMax().y});
  } else {
    rect->set_anchoredPosition(preAnchoredPos - Vector2(shift, 0.f));
    if (!IsFixedSize(*rect)) rect->set_offsetMin({0.f, rect->offsetMin().y});
  }
}

}  // namespace tarvek

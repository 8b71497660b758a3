/*
 * Helpers that load sprites, wire and send UI events, find what lies at a screen point and build
 * new rectangles. Handlers are kept in the `EventTrigger` component of the node, so adding and
 * removing meet there and nothing is stored here. The hit test by name takes the pointer position,
 * passes it to the raycast and then looks one level up from the node that was hit.
 */
#include <algorithm>

#include "core/utility/game_tools.h"
#include "engine/assets/resources.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

using namespace Engine;

namespace tarvek {
namespace {

// Inactive roots are passed over, and the first canvas found in the tree of an active root ends
// the search.
Node& FirstCanvas() {
  for (const Ref<Node>& root : Scenes::AllRoots()) {
    if (const Ref<Canvas> canvas = root->activeSelf() ? root->GetComponentInChildren<Canvas>() : nullptr)
      return canvas->node();
  }
  throw InvalidOperation("there is no canvas");
}

}  // namespace

Ref<Sprite> GameTools::GetResourcesImage(std::string_view path) { return Resources::Load<Sprite>(path); }

void GameTools::TryGetResourcesImage(std::string_view path, Ref<Sprite>& sp) { sp = GetResourcesImage(path); }

void GameTools::AddTriggersListener(Node& obj, UiEvent eventID, const EventTrigger::Listener& action) {
  obj.GetOrAddComponent<EventTrigger>()->AddListener(eventID, action);
}

void GameTools::RemoveTriggersListener(Node& obj, UiEvent eventID) {
  // Removing creates no trigger: a node without one is left as it is.
  if (const Ref<EventTrigger> trigger = obj.GetComponent<EventTrigger>()) trigger->RemoveListeners(eventID);
}

void GameTools::AutoSendUIMessage(const Ref<Node>& obj, UIEventType type) {
  // The order must follow the values 0 to 4 of `UIEventType`, because the value is used as the
  // index.
  constexpr UiEvent kKinds[] = {UiEvent::PointerClick, UiEvent::PointerDown, UiEvent::PointerUp, UiEvent::PointerEnter,
                                UiEvent::PointerExit};
  // A negative value turns into a huge `size_t`, so this single comparison rejects both ends of
  // the range, and nothing is sent.
  if (const size_t index = static_cast<size_t>(type); index < std::size(kKinds)) EventSystem::Send(obj, kKinds[index]);
}

Ref<Node> GameTools::GetClickUIBtnObject(const Vector2& vec) { return EventSystem::Raycast(vec).node; }

bool GameTools::IsClickUIBtn(const std::vector<std::string>& objName) {
  const Ref<Node> hit = GetClickUIBtnObject(Vector2(Input::mousePosition()));
  // A hit on a node without a parent counts as no match.
  return hit && hit->parent() && std::ranges::count(objName, hit->parent()->name()) > 0;
}

RectTransform& GameTools::GetNewRectTransform(const Ref<Node>& parent, const std::string& name,
                                              const Vector3& anchoredPosition, const Vector2& sizeDelta,
                                              const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                                              const Vector3& localScale) {
  // `FirstCanvas` runs only when `parent` is empty, so a scene without a canvas is no obstacle
  // when a parent is given.
  RectTransform& rect = RectTransform::Of(*New<Node>(name, parent ? *parent : FirstCanvas()));
  rect.set_anchoredPosition3D(anchoredPosition);
  rect.node().set_localScale(localScale);
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot(pivot);
  rect.set_sizeDelta(sizeDelta);
  return rect;
}

}  // namespace tarvek

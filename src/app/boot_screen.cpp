#include "app/boot_screen.h"

#include "app/game_entry_lua_e.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/render/camera/camera.h"
#include "ui/game/simple_mes_box.h"
#include "world/camera/camera_gestures.h"

using namespace Engine;
using GameEntry::Boot::GameEntryLuaE;

namespace {

constexpr int kRootOrder = 100;
constexpr Vector2 kReferenceResolution{1334.f, 750.f};

Ref<Node> NewPersistent(std::string name) {
  Ref<Node> node = New<Node>(std::move(name));
  node->MarkPersistent();
  return node;
}

Ref<Camera> FindUiCamera() {
  const Ref<Node> node = Node::Find("UICamera");
  return node ? node->GetComponent<Camera>() : nullptr;
}

void ShowBox(const std::string& message, const GameEntryLuaE::Button& first, const GameEntryLuaE::Button& second) {
  const auto box = New<SimpleMesBox>();
  box->SetOkBtnText(first.label).OkCallBack(first.press);
  box->SetCancleBtnText(second.label).CancleCallBack(second.press);
  box->SetTipsText(message).Show();
}

}  // namespace

void BootScreen::Create() {
  NewPersistent("EventSystem")->AddComponent<EventSystem>();
  SimpleMesBox::FindUiRoot = [root = Weak<Node>(CreateCanvas())] { return root.Lock(); };
  GameEntryLuaE::ShowBox = ShowBox;
  ThirdPersonCameraOffset::GetUiCamera = [camera = Weak<Camera>(FindUiCamera())] { return camera.Lock(); };
}

Ref<Node> BootScreen::CreateCanvas() {
  Ref<Node> root = NewPersistent("UINodeRoot");
  root->set_layer(Layers::UI);
  const Ref<Canvas> canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kRootOrder;
  canvas->set_worldCamera(FindUiCamera());
  root->AddComponent<GraphicRaycaster>();

  // Whichever side keeps the whole reference rectangle on the screen.
  const Vector2 pixels = canvas->rectTransform().rect().size();
  const Ref<CanvasScaler> scaler = root->AddComponent<CanvasScaler>();
  scaler->set_referenceResolution(kReferenceResolution);
  scaler->set_matchWidthOrHeight(pixels.x / kReferenceResolution.x > pixels.y / kReferenceResolution.y ? 1.f : 0.f);
  return root;
}

#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/image.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"
#include "support/test_client.h"
#include "support/test_input.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using namespace UI::UiEvent;
using Engine::KeyCode;

/// What the interactive widget will do: keep pooled listeners per kind, run a record through them in order until it
/// is stopped, then bubble it to the nearest stand-in above.
class LuaWidget : public UI::MUI::MUIBase, public IUiEvtWidget {
 public:
  void Add(UiEvtEnum kind, const UiEvtCallBack& func, const Any& param) {
    const Ref<UiEvtListener> listener = IU::uiEvtCtrl->GetEvtListener();
    listener->func = func;
    listener->attachParam = param;
    m_listeners.push_back({kind, listener});
  }

  float DoubleClickDelay() const override { return delay; }
  void DispatchEvent(UiEvtEnum type, const Ref<Engine::PointerEventData>& eventData) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    record->SetEvtData(type, Any(), true);
    record->evtData = eventData;
    Run(record);
    IU::uiEvtCtrl->RecycleEventtData(record);
  }
  void DispatchEvent(UiEvtEnum type, bool toParent) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    record->SetEvtData(type, Any(), toParent);
    Run(record);
    IU::uiEvtCtrl->RecycleEventtData(record);
  }
  std::optional<bool> inputFocused() const override { return focused; }

  float delay = 0.f;
  bool focused = false;

 protected:
  /// The listeners hold Lua functions, which must go before Lua closes.
  void DropReferences() override {
    for (const auto& [kind, listener] : m_listeners) IU::uiEvtCtrl->RecycleListener(listener);
    m_listeners.clear();
    UI::MUI::MUIBase::DropReferences();
  }

 private:
  void Run(const Ref<UiEvtDataBase>& record) {
    if (!record->sourceEvtUI) record->sourceEvtUI = this;
    record->evtUI = this;
    for (size_t i = 0; i < m_listeners.size() && !record->isStoped(); ++i) {
      const auto [kind, listener] = m_listeners[i];
      if (kind == record->evtType && !listener->isDisposed) listener->func(record, listener->attachParam);
    }
    if (record->isStoped() || !record->dispatchToParent) return;
    if (const Ref<LuaWidget> parent = Cast<LuaWidget>(mParent())) parent->Run(record);
  }

  std::vector<std::pair<UiEvtEnum, Ref<UiEvtListener>>> m_listeners;
};

/// The root canvas's widget.
class CanvasWidget : public UI::MUI::MUIBase {
 protected:
  bool IsCanvas() const override { return true; }
};

/// The client with a root canvas under the pointer, a parent widget and a child widget on it, and a Lua listener
/// that notes "<param>:<kind>" in the global `heard`, stops the event when its param says so, and keeps the record.
struct EventsFromLua : testing::Test {
  EventsFromLua() {
    camera->set_orthographic(true);
    camera->set_cullingMask(Engine::Layers::MaskOf(Engine::Layers::UI));
    root->set_layer(Engine::Layers::UI);
    root->AddComponent<Engine::GraphicRaycaster>();
    canvas->set_worldCamera(camera);
    IU::gUpdateMgr->StartUpdate();
    client.Lua(R"(
      heard = {}
      listen = function(evt, param)
        heard[#heard + 1] = param .. ":" .. tostring(evt.evtType)
        if param:find("stop") then evt:StopEvent() end
        kept = evt
      end
    )");
  }
  ~EventsFromLua() override {
    root->Destroy();
    client.RunFrames(2);
    IU::ReleaseCallbacks();
    EXPECT_EQ(client.log.Errors(), "");
  }

  Ref<LuaWidget> Box(const std::string& name, const Rect& place, Engine::Node& parent) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, parent);
    node->set_layer(Engine::Layers::UI);
    const Ref<Engine::Image> image = node->AddComponent<Engine::Image>();
    image->rectTransform().Place(Vector2::zero, place.position(), place.size());
    return node->AddComponent<LuaWidget>();
  }
  void Listen(const Ref<LuaWidget>& widget, UiEvtEnum kind, const std::string& param) {
    widget->Add(kind, client.Lua("return listen").As<UiEvtCallBack>(), Any(param));
  }
  std::string Heard() { return client.Lua("return table.concat(heard, ' ')").text(); }
  void Frames(int count) { client.RunFrames(count); }

  TestClient client;
  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
  const Ref<Engine::EventSystem> events = camera->node().AddComponent<Engine::EventSystem>();
  const Ref<Engine::Node> root = New<Engine::Node>("Canvas");
  const Ref<Engine::Canvas> canvas = root->AddComponent<Engine::Canvas>();
  const Ref<LuaWidget> parent = Box("Parent", {0, 0, 100, 100}, *root);
  const Ref<LuaWidget> child = Box("Child", {0, 0, 40, 40}, parent->node());
};

TEST_F(EventsFromLua, ClicksAndDoubleClicksReachLuaAndAStopEndsThem) {
  child->node().AddComponent<CommonEvtComp>();
  Listen(child, UiEvtEnum::Click, "first");
  Listen(child, UiEvtEnum::Click, "second");
  Listen(parent, UiEvtEnum::Click, "parent");
  TestInput::Click({10, 10});
  Frames(3);
  EXPECT_EQ(Heard(), "first:1 second:1 parent:1");
  // The record that Lua kept has gone back to the pool, and reads as reset.
  EXPECT_EQ(client.Lua("return tostring(kept.evtType) .. tostring(kept.isStoped)").text(), "0false");

  client.Lua("heard = {}");
  Listen(child, UiEvtEnum::Double, "stop");
  Listen(parent, UiEvtEnum::Double, "parent");
  child->delay = 0.3f;
  TestInput::Click({10, 10});
  Frames(3);
  TestInput::Click({10, 10});
  Frames(3);
  client.RunSeconds(0.5f);
  EXPECT_EQ(Heard(), "stop:2");
}

TEST_F(EventsFromLua, ALongPressAndFocusReachLua) {
  // Scripts find the component class of each kind as a value: the type's own table.
  EXPECT_TRUE(client
                  .Lua(R"(
    local ctrl, kinds, E = IU.uiEvtCtrl, UI.UiEvent.UiEvtEnum, UI.UiEvent
    return ctrl:GetCompByEvt(kinds.LongPress) == E.LongPressEvtComp and ctrl:GetCompByEvt(kinds.Click) == E.CommonEvtComp
       and ctrl:GetCompByEvt(kinds.ValueChange) == nil
  )")
                  .flag());
  const Ref<LongPressEvtComp> press = child->node().AddComponent<LongPressEvtComp>();
  child->node().AddComponent<FocusedEvtComp>();
  client.Lua("return function(comp) comp.pressTime = 0.25 comp.pressTime = -1 end")
      .As<Delegate<void(const Ref<LongPressEvtComp>&)>>()(press);
  EXPECT_EQ(press->pressTime(), 0.25f);
  Listen(child, UiEvtEnum::LongPress, "child");
  Listen(parent, UiEvtEnum::LongPress, "parent");
  Listen(child, UiEvtEnum::GetFocused, "child");
  Listen(child, UiEvtEnum::LossFocused, "stop");
  Listen(parent, UiEvtEnum::LossFocused, "parent");

  TestInput::MoveMouse({10, 10});
  TestInput::KeyDown(KeyCode::Mouse0);
  client.RunSeconds(1.f);
  TestInput::KeyUp(KeyCode::Mouse0);
  Frames(2);
  child->focused = true;
  Frames(2);
  child->focused = false;
  Frames(2);
  EXPECT_EQ(Heard(), "child:18 parent:18 child:19 stop:20");
  EXPECT_TRUE(client.Lua("return function(comp) return comp.longPressed end")
                  .As<Delegate<bool(const Ref<LongPressEvtComp>&)>>()(press));
}

TEST_F(EventsFromLua, ADragSetUpFromLuaMovesTheWidgetWithinTheScreen) {
  const Ref<CanvasWidget> rootWidget = root->AddComponent<CanvasWidget>();
  // The UI camera, as the game's screen manager sets it.
  client.Lua("return function(widget) IU.screenMgr:SetMCamare(widget) end")
      .As<Delegate<void(const Ref<UI::MUI::MUIBase>&)>>()(camera->node().AddComponent<UI::MUI::MUIBase>());
  ASSERT_EQ(IU::screenMgr->uiUCamera(), camera);
  const Ref<DragEvtComp> drag = client
                                    .Lua(R"(
    return function(node)
      local E = UI.UiEvent
      local drag = node:AddComponent(E.DragEvtComp)
      drag.dragTargetType = E.DragEvtComp.EDragTargetType.Self
      drag.dragableAreaType = E.DragEvtComp.EDragableAreaType.Screen
      drag.dragBorderType = E.DragEvtComp.EDragBorderType.Inner
      return drag
    end
  )")
                                    .As<Delegate<Ref<DragEvtComp>(const Ref<Engine::Node>&)>>()(&child->node());
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->dragableAreaType(), DragEvtComp::EDragableAreaType::Screen);
  EXPECT_TRUE(
      client.Lua("return IU.uiEvtCtrl:GetCompByEvt(UI.UiEvent.UiEvtEnum.Drag) == UI.UiEvent.DragEvtComp").flag());
  for (const UiEvtEnum kind : {UiEvtEnum::BeginDrag, UiEvtEnum::Drag, UiEvtEnum::EndDrag}) Listen(child, kind, "child");

  TestInput::Press({20, 20});
  Frames(1);
  for (int step = 1; step <= 4; ++step) {
    TestInput::Move(Vector2(20, 20) + Vector2(-30, 60) * static_cast<float>(step));
    Frames(1);
  }
  TestInput::Release({-100, 260});
  Frames(2);
  const std::string heard = Heard();
  EXPECT_TRUE(heard.starts_with("child:13 child:14")) << heard;
  EXPECT_TRUE(heard.ends_with("child:14 child:15")) << heard;
  // Pulled past the top left corner: the widget's corner stops at the canvas's.
  const Vector3 corner =
      root->InverseTransformPoint(child->node().TransformPoint(Vector3(child->rect().x, child->rect().y, 0)));
  EXPECT_NEAR(corner.x, rootWidget->rect().xMin(), 0.01f);
  EXPECT_NEAR(corner.y + child->rect().height, rootWidget->rect().yMax(), 0.01f);
}

}  // namespace

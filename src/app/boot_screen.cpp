/*
 * Fills two hooks: the boot code's message box and the follow camera's way to the UI camera.
 */
#include "app/boot_screen.h"

#include "app/game_entry_lua_e.h"
#include "ui/game/giu.h"
#include "ui/game/simple_mes_box.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "world/camera/camera_gestures.h"

using GameEntry::Boot::GameEntryLuaE;

namespace {

// Makes a new box each time, with both labels and presses set before it is shown.
void ShowBox(const std::string& message, const GameEntryLuaE::Button& first, const GameEntryLuaE::Button& second) {
  const auto box = New<SimpleMesBox>();
  box->SetOkBtnText(first.label).OkCallBack(first.press);
  box->SetCancleBtnText(second.label).CancleCallBack(second.press);
  box->SetTipsText(message).Show();
}

}  // namespace

void BootScreen::Create() {
  // The services may have started before this scene came: the screen then takes its camera now.
  if (const Ref<UIGScreenMgr> screen = GIU::screenMgr) {
    screen->TryCreateEvtSys();
    screen->TryCreateCamera();
    screen->TryCreateCanvas();
  }
  GameEntryLuaE::ShowBox = ShowBox;
  // Asks for the screen manager at each call, so a screen that appears later is still found; until
  // then the answer is null.
  ThirdPersonCameraOffset::GetUiCamera = [] { return GIU::screenMgr ? GIU::screenMgr->uiCamera() : nullptr; };
}

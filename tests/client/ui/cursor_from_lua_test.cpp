#include <gtest/gtest.h>

#include "engine/render/texture/texture_2d.h"
#include "support/test_client.h"
#include "support/test_input.h"
#include "ui/framework/core/cursor_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"
#include "world/input/local_player_input.h"

namespace {

using UI::Cursor::CursorMgr;

/// The client with the local player's input ticking on the UI timers, as the scripts set it up, and two cursor
/// images in the UI's resources.
struct CursorFromLua : testing::Test {
  CursorFromLua() {
    LocalPlayerInput::Instance().Init();
    IU::gUpdateMgr->DoLoop(0.f, {&LocalPlayerInput::Instance(), &LocalPlayerInput::OnTimer}, Any(), 0.f, true, true);
    for (const auto& [url, texture] : {std::pair{"ui/cursor/hand.png", hand}, std::pair{"ui/cursor/grab.png", grab}})
      IU::resMgr->GetResData(url)->SetResObj(texture, false);
  }
  ~CursorFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }

  /// Presses or releases the left button, and lets the input see it.
  void Button(bool down) {
    if (down)
      TestInput::KeyDown(Engine::KeyCode::Mouse0);
    else
      TestInput::KeyUp(Engine::KeyCode::Mouse0);
    client.RunFrames(2);
  }

  TestClient client;
  const Ref<Engine::Texture2D> hand = New<Engine::Texture2D>(8, 8);
  const Ref<Engine::Texture2D> grab = New<Engine::Texture2D>(8, 8);
};

TEST_F(CursorFromLua, TheCurrentTypeShowsItsPressedImageWhileTheLeftButtonIsDown) {
  const Any ids = client.Lua(R"(
    local cursors, V = UI.Cursor.CursorMgr.Instance, Engine.Vector2
    assert(cursors.curTypeID == -1)
    local plain = cursors:RegisterCursorType("ui/cursor/hand.png", V(1, 2), "ui/cursor/grab.png", V(3, 4))
    local odd = cursors:RegisterCursorType("ui/cursor/grab.png", V(0, 0), "no-bundle.png", V(0, 0))
    return plain * 10 + odd
  )");
  EXPECT_EQ(ids.As<int>(), 1);
  CursorMgr& cursors = *CursorMgr::Instance();
  ASSERT_EQ(cursors.typeCount(), 2);

  // The records hold their images already: tell each type what a finished load tells it.
  for (int id = 0; id < 2; ++id) {
    cursors.GetCursorInfo(id)->UpUrlLoaded();
    cursors.GetCursorInfo(id)->DownUrlLoaded();
  }
  EXPECT_EQ(cursors.GetCursorInfo(1)->downResData(), nullptr) << "a name outside every bundle has no record";

  // With no current type a press shows nothing.
  Button(true);
  EXPECT_TRUE(cursors.isPointerDown());
  EXPECT_EQ(cursors.shownTex(), nullptr);
  Button(false);

  client.Lua("UI.Cursor.CursorMgr.Instance:SetCursorTypeID(0)");
  EXPECT_EQ(cursors.shownTex(), hand);
  Button(true);
  EXPECT_EQ(cursors.shownTex(), grab);
  Button(false);
  EXPECT_EQ(cursors.shownTex(), hand);

  // Ids outside the types, and the current one, change nothing.
  client.Lua("UI.Cursor.CursorMgr.Instance:SetCursorTypeID(5) UI.Cursor.CursorMgr.Instance:SetCursorTypeID(-1)");
  EXPECT_EQ(client.Lua("return UI.Cursor.CursorMgr.Instance.curTypeID").As<int>(), 0);

  // A pressed state without a record shows the default cursor while the button is held.
  client.Lua("UI.Cursor.CursorMgr.Instance:SetCursorTypeID(1)");
  EXPECT_EQ(cursors.shownTex(), grab);
  Button(true);
  EXPECT_EQ(cursors.shownTex(), nullptr);
  Button(false);
  EXPECT_EQ(cursors.shownTex(), grab);
}

}  // namespace

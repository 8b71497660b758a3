/*
 * Checks that a cursor type shows its bundle's images whether the bundle was loaded before the
 * type was registered or finishes loading afterwards. The fixture puts a hand-driven resource
 * manager in `IU::resMgr`, and the test takes one cursor manager through both orders, each
 * followed by a press and a release.
 */
#include "ui/framework/core/cursor_mgr.h"

#include <gtest/gtest.h>

#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "ui/framework/core/iu.h"

namespace {

using UI::Cursor::CursorMgr;

/// Cursor images in a bundle that hands its assets out only when they are asked for, as a bundle off the disk does.
struct CursorImages : testing::Test {
  CursorImages() {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
  }
  ~CursorImages() override { CursorMgr::Release(); }

  Ref<UiTest::ManualBundle> Bundle(const std::string& url) {
    const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl(url, ""));
    // The bundles share two textures under bare names: a type registered with "ui/early/hand.png"
    // gets the asset "hand".
    bundle->assets = {{"hand", hand}, {"grab", grab}};
    return bundle;
  }

  const Ref<Engine::Texture2D> hand = New<Engine::Texture2D>(8, 8);
  const Ref<Engine::Texture2D> grab = New<Engine::Texture2D>(8, 8);
};

TEST_F(CursorImages, ATypeTakesItsImagesFromItsBundleWhetherItWasLoadedBeforeOrAfter) {
  CursorMgr& cursors = *CursorMgr::Instance();
  for (const bool loadedBefore : {true, false}) {
    // A second address gives the second pass a bundle of its own, which is not loaded yet.
    const std::string url = loadedBefore ? "ui/early" : "ui/late";
    SCOPED_TRACE(url);
    const Ref<UiTest::ManualBundle> bundle = Bundle(url);
    if (loadedBefore) bundle->state = UI::UIRes::BundleState::LoadedSuccess;
    const int id = cursors.RegisterCursorType(url + "/hand.png", {}, url + "/grab.png", {});
    cursors.SetCursorTypeID(id);
    if (!loadedBefore) {
      EXPECT_EQ(cursors.shownTex(), nullptr) << "the default cursor until the images arrive";
      bundle->CompleteLoad(false);
    }
    EXPECT_EQ(cursors.shownTex(), hand);
    cursors.set_isPointerDown(true);
    EXPECT_EQ(cursors.shownTex(), grab);
    cursors.set_isPointerDown(false);
    EXPECT_EQ(cursors.shownTex(), hand);
  }
}

}  // namespace

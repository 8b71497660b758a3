#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "resource/load/async_load_item.h"
#include "support/test_bundles.h"
#include "support/test_client.h"

namespace {

/// Icons that are each a bundle of their own in the data folder, as a bag's are, asked for by images from a script's
/// update, as a window that opens asks for them. Frames are slow, as they are with a software renderer: the workers
/// have time to read and decode between two of them, and what is left to count is the frames that the stages of a
/// load wait for each other.
TEST(SkinLoading, IconsOfBundlesOfTheirOwnShowTwoSlowFramesAfterTheFrameThatAskedForThem) {
  TestClient client;
  constexpr int kIcons = 12;
  for (int i = 0; i < kIcons; ++i) {
    const Engine::PackedBundle bundle =
        PackBundle(fmt::format("ui/bag/icon/item{}", i), {{fmt::format("item{}.png", i), PlainPng(200, 40, 40)}});
    client.data.Write("Data/" + ResourceLoad::AsyncLoadItem::ToStrFileName("", bundle.name),
                      Text::AsText(bundle.bytes));
  }
  client.Lua(fmt::format(R"(
    images, asked = {{}}, false
    for i = 0, {} - 1 do
      local node = Engine.Node("Icon" .. i)
      node:AddComponent(Engine.Image)
      images[#images + 1] = node:AddComponent(UI.MUI.MImage)
    end
    function Shown()
      local count = 0
      for _, image in ipairs(images) do
        if image.isLoadSuc and image.node:GetComponent(Engine.Image).sprite then count = count + 1 end
      end
      return count
    end
    Updater.UpdaterManager.Instance:RegisterUpdater(function()
      if not ask or asked then return end
      asked = true
      for i, image in ipairs(images) do image.uiSkin = "ui/bag/icon/item" .. (i - 1) .. ".png" end
    end, "icons"))",
                         kIcons));
  client.RunFrames(2);

  client.Lua("ask = true");
  client.RunFrames();
  ASSERT_EQ(client.Lua("return asked").As<bool>(), true);
  int frames = 0;
  while (client.Lua("return Shown()").As<int>() < kIcons && frames < 30) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    client.RunFrames();
    ++frames;
  }
  EXPECT_EQ(client.Lua("return Shown()").As<int>(), kIcons);
  // The bundles are read while the frame that asked is drawn, and their pictures decoded while the next one is: each
  // stage that ends in time for the next starts it in the same frame.
  EXPECT_LE(frames, 2);
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace

#include "ui/game/debug/memory_profiler.h"

#include <gmock/gmock.h>

#include "engine/render/texture/texture_2d.h"
#include "support/core_services.h"

using DebugUI::MemoryProfiler;
using testing::HasSubstr;

namespace {

class MemoryPage : public testing::Test {
 protected:
  std::vector<int64_t> Sizes() const {
    std::vector<int64_t> sizes;
    for (int i = 0; i < page->MaxCount(); ++i) sizes.push_back(page->Sorted()[i].size);
    return sizes;
  }

  CoreServices core;
  Ref<MemoryProfiler> page = New<MemoryProfiler>();
};

TEST_F(MemoryPage, TheLargestAssetListIsTheTrueTopN) {
  page->OnMaxCountChanged("4");  // a new page's list is empty
  for (int64_t size : {100, 50, 80, 10, 300, 80, 5}) page->CalculateSizeSort(size, fmt::format("a{}", size), "Mesh");
  EXPECT_EQ(Sizes(), (std::vector<int64_t>{300, 100, 80, 80}));
  EXPECT_EQ(page->Sorted()[0].name, "a300");
  EXPECT_EQ(page->Sorted()[0].type, "Mesh");
}

TEST_F(MemoryPage, TheCountGrowsTheListAndABadCountChangesNothing) {
  page->OnMaxCountChanged("12");
  EXPECT_EQ(page->Sorted().size(), 12u);
  page->OnMaxCountChanged("5");
  page->OnUpdate();
  EXPECT_THAT(page->Text(), HasSubstr("\r\n4 :"));
  EXPECT_THAT(page->Text(), testing::Not(HasSubstr("\r\n5 :")));

  LogCapture log;
  // A list of two thousand million entries would not fit in memory.
  for (const char* text : {"many", "-3", "9999999999", "2000000000"}) page->OnMaxCountChanged(text);
  EXPECT_EQ(page->MaxCount(), 5);
  EXPECT_THAT(log.Errors(), HasSubstr("not a count"));
}

/// The engine's own textures, and a font's glyphs that earlier tests drew, are smaller than the two largest here.
TEST_F(MemoryPage, ReportsRealTexturesByNameLargestFirstWhileRunning) {
  std::vector<Ref<Engine::Texture2D>> textures;
  for (int side : {256, 1024, 768}) {
    textures.push_back(New<Engine::Texture2D>(side, side));
    textures.back()->set_name(fmt::format("tex{}", side));
  }
  page->Start();
  core.RunFrames(20);  // more than half a second of game time
  int64_t total = 0;
  for (const Ref<Engine::Asset>& texture : Engine::Asset::FindAll(TypeOf<Engine::Texture>())) {
    total += texture->byteSize();
  }
  EXPECT_THAT(page->Text(), HasSubstr(fmt::format("Texture:{}M\r\n", total >> 20)));
  EXPECT_THAT(page->Text(), HasSubstr(fmt::format("\r\n0 :Texture\ttex1024\t{}Byte ", textures[1]->byteSize())));
  EXPECT_THAT(page->Text(), HasSubstr("\r\n1 :Texture\ttex768\t"));

  page->Stop();
  EXPECT_EQ(page->Text(), "");
  core.RunFrames(20);
  EXPECT_EQ(page->Text(), "");
}

}  // namespace

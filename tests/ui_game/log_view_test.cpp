#include "ui/game/debug/log_view.h"

#include <gmock/gmock.h>

#include "base/scope_exit.h"
#include "base/text/number.h"
#include "base/text/utf8.h"
#include "core/config/global_config.h"
#include "core/debug_build.h"
#include "core/log/log_system.h"
#include "support/core_services.h"

using DebugUI::LogView;
using Engine::LogType;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class LogTab : public testing::Test {
 protected:
  static std::string Red(const std::string& message) { return "<color=#ff0000>" + message + " \r\n </color>"; }
  static std::string Green(const std::string& message) { return "<color=#00ff00>" + message + " \r\n </color>"; }

  CoreServices core;
  /// As the build has it, whatever another test made of it.
  const ScopedValue<bool> passesOn{LogSystem::Instance().isResleas, !kIsDebugBuild};
  Ref<LogView> view = New<LogView>();
};

TEST_F(LogTab, ShowsErrorsNewestFirstAndEverythingAfterTheErrorSwitch) {
  view->AddLogData("first", "at a", LogType::Error);
  view->AddLogData("plain", "at b", LogType::Log);
  view->AddLogData("thrown", "at c", LogType::Exception);
  EXPECT_EQ(view->ItemCount(), 3);
  EXPECT_EQ(view->Buffer(), Red("thrown") + Red("first"));

  view->OnErrorClick();
  EXPECT_EQ(view->ErrorBtnText(), "显示所有");
  EXPECT_EQ(view->Buffer(), Red("thrown") + Green("plain") + Red("first"));

  view->OnStackClick();
  EXPECT_THAT(view->Buffer(), StartsWith("<color=#ff0000>thrown \r\n at c</color>"));
  view->OnErrorClick();
  EXPECT_THAT(view->Buffer(), Not(HasSubstr("plain")));
}

TEST_F(LogTab, TheLogSystemFeedsItAndTheDisplayFollowsEveryTenthOfASecondOnceShown) {
  LogSystem::LogError("broken script");
  core.RunFrames();
  // Only a developers' build passes messages on, and only while a log level is set.
  const bool kept = Text::TryParse<int>(GlobalConfig::GetValue("LogLevelConfig")).value_or(0) > 0;
  EXPECT_EQ(view->Buffer().find("broken script") != std::string::npos, kIsDebugBuild && kept);

  view->AddLogData("fed", "", LogType::Error);
  core.RunFrames(8);
  EXPECT_EQ(view->LogText(), "");  // never shown: nothing refreshes the display

  view->Show();
  core.RunFrames(8);
  EXPECT_EQ(view->LogText(), view->Buffer());

  // The log system does not keep a dropped tab, and calls no tab that is gone.
  const Weak<LogView> dropped = view;
  view = nullptr;
  EXPECT_FALSE(dropped.Lock());
  LogSystem::LogError("after");
  core.RunFrames();
}

TEST_F(LogTab, KeepsTheRecentMessagesAndDropsWhatArrivesWhileSwitchedOff) {
  for (int i = 0; i < 101; ++i) view->AddLogData(fmt::format("m{}", i), "", LogType::Log);
  EXPECT_EQ(view->ItemCount(), 101);
  view->AddLogData("m101", "", LogType::Log);
  EXPECT_EQ(view->ItemCount(), 92);
  EXPECT_EQ(view->Items().front()->Message(), "m10");

  view->OnLogClick();
  view->AddLogData("lost", "", LogType::Error);
  view->OnLogClick();
  EXPECT_EQ(view->ItemCount(), 92);
  EXPECT_THAT(view->Buffer(), Not(HasSubstr("lost")));

  view->OnClearClick();
  EXPECT_EQ(view->ItemCount(), 0);
  EXPECT_EQ(view->Buffer(), "");
}

TEST_F(LogTab, TheTextStaysWithinItsCapCountedInCharacters) {
  const size_t frame = Red("").size();
  // Entries of 4000 characters, each Chinese character three bytes: the third pushes out the first.
  auto entryOf = [&](size_t characters) {
    std::string message;
    for (size_t i = 0; i < characters - frame; ++i) message += "错";
    return message;
  };
  for (int i = 0; i < 3; ++i) view->AddLogData(entryOf(4000), "", LogType::Error);
  EXPECT_EQ(view->BufferCharacters(), 8000u);
  EXPECT_EQ(Utf8::Length(view->Buffer()), 8000u);
  EXPECT_TRUE(Utf8::IsValid(view->Buffer()));

  // One entry longer than the whole text replaces everything, cut between characters with its tag kept.
  view->AddLogData(entryOf(12000), "", LogType::Error);
  EXPECT_EQ(Utf8::Length(view->Buffer()), LogView::kMaxCharacters);
  EXPECT_TRUE(Utf8::IsValid(view->Buffer()));
  EXPECT_THAT(view->Buffer(), EndsWith("错</color>"));
  view->AddLogData("small", "", LogType::Error);
  EXPECT_EQ(view->Buffer(), Red("small"));
}

}  // namespace

/*
 * Pins down how text settings are parsed, looked up and written back. Configuration text, saved
 * preferences and start arguments each split entries by their own rules, so a value that one
 * reader accepts another may drop. The preference tests go through a real file: values set in
 * memory reach it at a pause or a save, and Init reads them back.
 */
#include <gtest/gtest.h>

#include "core/config/command_manager.h"
#include "core/config/core_preferences.h"
#include "core/config/global_config.h"
#include "support/core_services.h"

namespace {

TEST(GlobalConfig, TakesLinesWithOneEqualsSignAsTheyStand) {
  // The url line has two equals signs and is dropped, so its value reads as empty. Spaces around
  // key and value stay, and the later of two equal keys wins.
  GlobalConfig::Parse(
      "\xEF\xBB\xBF"
      "first=1\rurl=a?b=c\r\n key = value \nplain\ntwice=1\ntwice=2\nword=x");
  EXPECT_TRUE(GlobalConfig::IsSwitchedOn("first"));
  EXPECT_EQ(GlobalConfig::GetValue("url"), "");
  EXPECT_EQ(GlobalConfig::GetValue(" key "), " value ");
  EXPECT_EQ(GlobalConfig::GetInt("twice"), 2);
  EXPECT_FALSE(GlobalConfig::IsSwitchedOn("missing"));
  EXPECT_THROW(GlobalConfig::IsSwitchedOn("word"), FormatError);
  EXPECT_THROW(GlobalConfig::GetInt("missing"), FormatError);
}

TEST(GlobalConfig, KeepsListsSorted) {
  const auto list = New<List<std::string>>();
  EXPECT_EQ(GlobalConfig::BinaryFind(list, "b"), -1);
  EXPECT_EQ(GlobalConfig::BinaryInsert(list, "c"), 0);
  EXPECT_EQ(GlobalConfig::BinaryInsert(list, "a"), 0);
  EXPECT_EQ(GlobalConfig::BinaryFind(list, "b"), -1);
  EXPECT_EQ(GlobalConfig::BinaryInsert(list, "c"), 1);
  EXPECT_EQ(GlobalConfig::BinaryFind(list, "a"), 0);
}

TEST(Preferences, AreSavedAtAPauseInTheOrderOfSetting) {
  CoreServices core;
  core.data.Write("Data/config/config.txt", "z=1\r\nno entry\r\n");
  CorePreferences& preferences = CorePreferences::Instance();
  preferences.SetString("token", "a=b\n=");
  preferences.SetFloat("volume", 0.1f);
  preferences.SetInt("z", preferences.GetInt("z") + 1);
  core.runtime.SetPaused(true);
  // Only \r\n ends an entry and the first equals sign splits it, so the token's own "=" and "\n"
  // survive.
  EXPECT_EQ(core.data.Read("Data/config/config.txt"), "z=2\r\ntoken=a=b\n=\r\nvolume=0.1\r\n");

  preferences.SetInt("unsaved", 1);
  preferences.Init();
  EXPECT_EQ(preferences.GetString("token"), "a=b\n=");
  EXPECT_EQ(preferences.GetFloat("volume"), 0.1f);
  EXPECT_EQ(preferences.GetInt("volume"), 0);
  EXPECT_EQ(preferences.GetString("unsaved"), "");
}

TEST(Preferences, RefuseWhatTheFileCannotHold) {
  CoreServices core;
  CorePreferences& preferences = CorePreferences::Instance();
  preferences.SetString("a=b", "1");
  preferences.SetString("a\r\nb", "1");
  // Written as it stands, this value would read back as a second entry, admin=1.
  preferences.SetString("name", "x\r\nadmin=1");
  preferences.SetString("", "1");
  preferences.Save();
  EXPECT_EQ(core.data.Read("Data/config/config.txt"), "");
  EXPECT_EQ(core.log.Count("cannot be stored"), 3);
}

TEST(CommandManager, ReadsKeysAndValues) {
  const Engine::Runtime runtime(
      {.display = Engine::Options::Display::None, .gameArguments = {"login$true", "a$b$c", "user+name$%E6%B1%89"}});
  CommandManager& commands = CommandManager::Instance();
  commands.Init();
  EXPECT_TRUE(commands.HaveCommand());
  EXPECT_EQ(commands.GetValue("user name"), "汉");
  EXPECT_EQ(commands.GetValue("a"), "");
  // "a$b$c" has two separators and is left out; the others stay undecoded, each followed by "#".
  EXPECT_EQ(commands.GetCommaond(), "login$true#user+name$%E6%B1%89#");
  // Incomplete or non-hex escapes stay literal: in "%%41" the first % is kept and %41 becomes A.
  EXPECT_EQ(CommandManager::URL_DECODE("%2b%41%zz%%41%4"), "+A%zz%A%4");
}

}  // namespace

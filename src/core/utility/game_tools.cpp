/*
 * Helpers for time, versions, file trees and logging, all static and without state of their own.
 * Times and versions come down to plain integer arithmetic. The tree copy first lists the source
 * and then walks that list, asking `Disk` about each target before it writes. Unreadable versions
 * end in a result code, while an absent array element ends in an exception.
 */
#include "core/utility/game_tools.h"

#include <filesystem>

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/io/disk.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"

namespace fs = std::filesystem;

namespace tarvek {
namespace {

// "1.2.0" becomes 120 and "1.10" becomes 110. Text that does not parse becomes 0, which
// `CompareVersion` answers with 3.
int VersionNumber(std::string_view version) { return Text::TryParse<int>(Text::Replace(version, ".", "")).value_or(0); }

}  // namespace

// The added half second makes the integer division round to the nearest: 1499 ms gives 1, 1500 ms
// gives 2.
int64_t GameTools::GetNowTimeStamp() { return (GetNowTimeStampMillis() + 500) / 1000; }

std::string GameTools::ConvertSecondsToMinute(int seconds) {
  const int hours = seconds / 3600;
  const std::string rest = fmt::format("{:02}:{:02}", seconds % 3600 / 60, seconds % 60);
  return hours > 0 ? fmt::format("{:02}:{}", hours, rest) : rest;
}

int GameTools::CompareVersion(std::string_view version1, std::string_view version2) {
  const int first = VersionNumber(version1), second = VersionNumber(version2);
  if (first == 0 || second == 0) return 3;
  if (first == second) return 0;
  return first < second ? 1 : 2;
}

void GameTools::CopyFile(const std::string& rootPathFrom, const std::string& rootPathTo, bool isOveride) {
  // Listed before anything is made, in case the target lies inside the source.
  const std::vector<fs::directory_entry> entries(fs::recursive_directory_iterator(rootPathFrom), {});
  // The recursive listing names a directory before its contents, so a target directory exists by
  // the time its files are copied.
  for (const fs::directory_entry& entry : entries) {
    const std::string target = rootPathTo / entry.path().lexically_relative(rootPathFrom);
    if (entry.is_directory()) {
      if (Disk::DirectoryExists(target)) continue;
      Engine::Log::Info("创建" + target);
      Disk::CreateDirectory(target);
    } else if (!target.ends_with(".meta") && Disk::FileExists(target) == isOveride) {
      Engine::Log::Info((isOveride ? "覆盖" : "拷贝") + target);
      Disk::CopyFile(entry.path(), target);
    }
  }
}

std::vector<std::string> GameTools::ConvertObjectArrayToStringArray(const std::vector<Any>& values) {
  std::vector<std::string> texts;
  for (const Any& value : values) {
    // Each earlier element added one text, so the size is also the index of the current element.
    if (value.empty()) throw NullReference("Element {} is absent.", texts.size());
    texts.push_back(value.ToString());
  }
  return texts;
}

void GameTools::MyDebug(const Engine::Component& component, std::string_view content) {
  Engine::Log::Info(fmt::format("{}-----{}-----{}", component.node().name(), component.GetType().shortName(), content));
}

}  // namespace tarvek

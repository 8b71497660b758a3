// A story file and the start of its stories' runs: the first few stories that the file registers start, play their
// first frames with no world around them, and stop, leaving nothing running. A step may refuse the missing world with
// one of the client's errors, as it does in the game, but nothing may crash or hang.

#include <cstring>
#include <string>
#include <vector>

#include "core/frame/custom_timer.h"
#include "core/frame/updater_manager.h"
#include "core/memory/memory_allocator.h"
#include "story/story_controller.h"
#include "story/story_file_controller.h"
#include "support/fuzz.h"

namespace {

using namespace StoryEditor;

constexpr int kMostStories = 4;
/// Steps start one a frame, so these see the first steps of each story begin.
constexpr int kFrames = 6;

void StartServices() {
  static const bool started = [] {
    UpdaterManager::Install();
    CustomTimerController::Instance().Init();
    return true;
  }();
  (void)started;
}

void Parse(Fuzz::Input input) {
  const Ref<Memory::MemoryBuffer> buffer =
      Memory::MemoryAllocator::Instance().GetBuffer(static_cast<uint32_t>(input.size()));
  if (!input.empty()) std::memcpy(buffer->data().data(), input.data(), input.size());
  Fuzz::Refused([&] { StoryFileController::Instance().ParseFile(buffer); });
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  StartServices();
  StoryController& controller = StoryController::Instance();
  controller.Release();
  controller.Init();
  Parse(input);

  std::vector<std::string> names;
  for (const auto& [name, story] : controller.mStoryDataDic()->items()) {
    if (std::ssize(names) == kMostStories) break;
    names.push_back(name);
  }
  for (const std::string& name : names) Fuzz::Refused([&] { controller.StartPlayStoryByName(name); });
  Fuzz::RunFrames(kFrames);
  for (const std::string& name : names) Fuzz::Refused([&] { controller.StopPlayStoryByName(name); });
  Fuzz::RunFrames(1);
  Fuzz::Require(controller.mCurExeStoryDic()->Count() == 0, "a story that was stopped still runs");
  controller.Release();
}

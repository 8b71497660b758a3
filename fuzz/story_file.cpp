// The story file: every story that is registered writes back to a file whose stories, read again, write the same.
// Floats are written with seven digits, which a float does not always keep, so the writing of a file read back from
// the client's own writing is what must hold still.

#include <cstring>

#include "core/memory/memory_allocator.h"
#include "story/story_controller.h"
#include "story/story_file_controller.h"
#include "support/fuzz.h"
#include "support/story_files.h"

namespace {

using namespace StoryEditor;

/// Reads the file into a fresh controller; the registered stories, each with the head it was read with.
std::vector<Fuzz::StoryEntry> Read(std::span<const uint8_t> bytes, bool& refused) {
  StoryController& controller = StoryController::Instance();
  controller.Release();
  controller.Init();
  const Ref<Memory::MemoryBuffer> buffer =
      Memory::MemoryAllocator::Instance().GetBuffer(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer->data().data(), bytes.data(), bytes.size());
  refused = Fuzz::Refused([&] { StoryFileController::Instance().ParseFile(buffer); });

  std::vector<Fuzz::StoryEntry> stories;
  for (const auto& [name, story] : controller.mStoryDataDic()->items()) {
    for (const Ref<StoryHeadData>& head : controller.mStoryHeadDataList()->items()) {
      if (head->mStoryName == name) {
        stories.push_back({head, story});
        break;
      }
    }
  }
  return stories;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  bool refused = false;
  const std::vector<StoryEntry> stories = Read(input, refused);
  // A refused file keeps the stories read before the fault, and those must write back as well.
  const std::string first = StoryFileOf(stories);
  const std::vector<StoryEntry> again = Read(BytesOf(first), refused);
  Fuzz::Require(!refused, "a written story file does not read");
  Fuzz::Require(again.size() == stories.size(), "a written story file reads as another count of stories");
  const std::string second = StoryFileOf(again);
  const std::vector<StoryEntry> third = Read(BytesOf(second), refused);
  Fuzz::Require(!refused && StoryFileOf(third) == second, "a story file does not write back as it was read");
  StoryController::Instance().Release();
}

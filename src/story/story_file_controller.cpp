#include "story/story_file_controller.h"

#include <fmt/format.h>

#include "base/scope_exit.h"
#include "core/io/memory_stream.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "story/internal/story_line.h"
#include "story/steps/step_factory.h"
#include "story/story_controller.h"

namespace StoryEditor {

void StoryFileController::ParseFile(const Ref<Memory::MemoryBuffer>& buffer) {
  if (!buffer) return;
  const ScopeExit recover([&] { Memory::MemoryAllocator::Instance().RecoverBuffer(buffer); });
  const auto stream = New<MemoryStream>(buffer->bytes(), static_cast<int>(buffer->size()));
  const auto reader = New<StreamReader>(*stream);
  const ScopeExit close([&] { reader->Close(); });
  ParseStories(*reader);
}

void StoryFileController::ParseStories(StreamReader& reader) {
  const std::optional<int64_t> count = Line::ReadCount(reader);
  if (!count || *count <= 0) return;
  // The index says where each story lies; reading in sequence needs none of it, but its lines must be passed.
  for (int64_t i = 0; i < *count; ++i) New<StoryFileHeadData>()->Read(&reader);
  for (int64_t i = 0; i < *count; ++i) {
    const auto head = New<StoryHeadData>();
    const Ref<StoryData> story = ReadStory(reader, head);
    Register(story, head);
  }
}

Ref<StoryData> StoryFileController::ReadStory(StreamReader& reader, const Ref<StoryHeadData>& head) {
  const auto story = New<StoryData>();
  head->Read(&reader);
  story->mStoryName = head->mStoryName;
  story->mSceneName = head->mSceneName;
  story->mStoryEventTrrigerData->Read(&reader);
  ReadSteps(reader, *story);
  Line::Next(reader);  // the separator
  return story;
}

void StoryFileController::ReadSteps(StreamReader& reader, StoryData& story) {
  const std::optional<int64_t> count = Line::ReadCount(reader);
  if (!count) return;
  for (int64_t i = 0; i < *count; ++i) {
    // A line that names no kind still counts as an entry: the lines of an unknown step are read as entries in turn.
    if (const Ref<Script_BaseData> step = StepFactory::CreateByLine(Line::Next(reader))) {
      step->Read(&reader);
      story.mStoryDataList->Add(step);
    }
  }
}

void StoryFileController::Register(const Ref<StoryData>& story, const Ref<StoryHeadData>& head) {
  StoryController& controller = StoryController::Instance();
  const Ref<List<Ref<StoryHeadData>>> heads = controller.mStoryHeadDataList();
  const Ref<Dictionary<std::string, Ref<StoryData>>> stories = controller.mStoryDataDic();
  if (!heads || !stories) throw InvalidOperation("stories are read only after the story controller's Init");
  heads->Add(head);
  if (stories->items().contains(story->mStoryName)) {
    LogSystem::Log(fmt::format("Repeat read story, story name is {}", story->mStoryName));
    return;
  }
  stories->items()[story->mStoryName] = story;
}

}  // namespace StoryEditor

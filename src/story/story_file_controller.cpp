/*
 * Parses a buffer of story text from front to back and registers each story as soon as it is
 * complete. ParseFile looks after the buffer and the reader, ParseStories counts, ReadStory puts
 * one story together, and Register stores it in the StoryController. One reader passes through
 * them all, and its position is what ties them together: a part that took one line too many or too
 * few would misalign everything after it.
 */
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
  // Declared before the stream and reader because locals unwind in reverse: the reader is closed
  // first, and only then does the buffer return to the pool, also when parsing throws.
  const ScopeExit recover([&] { Memory::MemoryAllocator::Instance().RecoverBuffer(buffer); });
  const auto stream = New<MemoryStream>(buffer->bytes(), static_cast<int>(buffer->size()));
  const auto reader = New<StreamReader>(*stream);
  const ScopeExit close([&] { reader->Close(); });
  ParseStories(*reader);
}

void StoryFileController::ParseStories(StreamReader& reader) {
  const std::optional<int64_t> count = Line::ReadCount(reader);
  // A missing, zero or negative count loads nothing and raises no error, unlike a negative count
  // of steps.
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
  // The head must be read first, as it supplies the names copied below. It comes from the caller,
  // which registers it beside the story.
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
  // Without a count the story keeps an empty step list and is still registered.
  if (!count) return;
  // Past a count below zero or a step of an unknown kind, the lines no longer say what they are: the next story
  // would be read from the middle of this one.
  if (*count < 0) throw Fault(reader, story, fmt::format("a count of {} steps", *count));
  for (int64_t i = 0; i < *count; ++i) {
    const std::string_view line = Line::Next(reader);
    const Ref<Script_BaseData> step = StepFactory::CreateByLine(line);
    if (!step) throw Fault(reader, story, fmt::format("\"{}\" names no kind of step", line.substr(0, kMostQuoted)));
    // The class-name line has chosen the type, and that type's Read takes the step's own lines,
    // leaving the reader at the next class name.
    step->Read(&reader);
    story.mStoryDataList->Add(step);
  }
}

FormatError StoryFileController::Fault(const StreamReader& reader, const StoryData& story, std::string_view what) {
  return FormatError("story \"{}\", line {}: {}", story.mStoryName, reader.linesRead(), what);
}

void StoryFileController::Register(const Ref<StoryData>& story, const Ref<StoryHeadData>& head) {
  StoryController& controller = StoryController::Instance();
  const Ref<List<Ref<StoryHeadData>>> heads = controller.mStoryHeadDataList();
  const Ref<Dictionary<std::string, Ref<StoryData>>> stories = controller.mStoryDataDic();
  if (!heads || !stories) throw InvalidOperation("stories are read only after the story controller's Init");
  // Added before the check for repeats: stories a, b, a give three heads but two table entries, so
  // positions in the two do not correspond.
  heads->Add(head);
  if (stories->items().contains(story->mStoryName)) {
    LogSystem::Log(fmt::format("Repeat read story, story name is {}", story->mStoryName));
    return;
  }
  stories->items()[story->mStoryName] = story;
}

}  // namespace StoryEditor

#pragma once

#include <string_view>

#include "base/error.h"
#include "core/core_singleton.h"
#include "core/io/text_stream.h"
#include "core/memory/memory_buffer.h"
#include "story/story_data.h"

namespace StoryEditor {

/// Reads the story file into the story controller's tables. The file is: a count line "Count_N", N index lines, and N
/// stories, each its head's two lines, its trigger's two lines, a count line of steps, each step as a class-name line
/// and its own lines, and a separator line. Readers take exactly the lines they need, in order, and never seek.
class StoryFileController final : public CoreSingleton<StoryFileController> {
 public:
  /// Registers every story of the file held in the buffer's used bytes with the controller, which must have been
  /// initialised; the first story of a name wins, and a later one is logged and dropped. The buffer goes back to
  /// the pool in every case. A line that cannot be read throws `FormatError`, and so do a count of steps below zero
  /// and a step of an unknown kind, naming the story and the line; the stories read before it stay.
  void ParseFile(const Ref<Memory::MemoryBuffer>& buffer);

 private:
  friend CoreSingleton;
  StoryFileController() = default;

  static void ParseStories(StreamReader& reader);
  static Ref<StoryData> ReadStory(StreamReader& reader, const Ref<StoryHeadData>& head);
  static void ReadSteps(StreamReader& reader, StoryData& story);
  static void Register(const Ref<StoryData>& story, const Ref<StoryHeadData>& head);
  /// What names the story and the line last read.
  static FormatError Fault(const StreamReader& reader, const StoryData& story, std::string_view what);

  /// How much of a bad line a message quotes.
  static constexpr size_t kMostQuoted = 80;
};

}  // namespace StoryEditor

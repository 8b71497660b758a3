/*
 * Builds the text in two passes over the same stories: an index with the count and each name, then
 * for each story its head, trigger data and steps, in the index's order. Each step follows a line
 * naming its class, and an empty line ends each story.
 */
#pragma once

// Writes stories as a story file, with the records' own writers, for the story target's round trip and its seeds.

#include <string>
#include <vector>

#include "core/io/memory_stream.h"
#include "core/io/text_stream.h"
#include "story/internal/story_line.h"
#include "story/steps/step_factory.h"
#include "story/story_data.h"

namespace Fuzz {

struct StoryEntry {
  Ref<StoryEditor::StoryHeadData> head;
  Ref<StoryEditor::StoryData> story;
};

inline std::string StoryFileOf(const std::vector<StoryEntry>& stories) {
  using namespace StoryEditor;
  const auto stream = New<MemoryStream>();
  const auto writer = New<StreamWriter>(*stream);
  Line::WriteCount(*writer, stories.size());
  for (const auto& [head, story] : stories) {
    const auto index = New<StoryFileHeadData>();
    index->mName = head->mStoryName;
    index->Write(writer);
  }
  for (const auto& [head, story] : stories) {
    head->Write(writer);
    story->mStoryEventTrrigerData->Write(writer);
    Line::WriteCount(*writer, story->mStoryDataList->Count());
    for (const Ref<Script_BaseData>& step : story->mStoryDataList->items()) {
      writer->WriteLine(StepFactory::ClassNameLine(step->kind()));
      step->Write(writer);
    }
    writer->WriteLine("");  // the separator
  }
  // The flush has to come before the length is taken, or text still held by the writer would be
  // missing, and the rewind before the read, which would otherwise start at the end.
  writer->Flush();
  std::string text(stream->Length(), '\0');
  stream->set_Position(0);
  stream->Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
  return text;
}

}  // namespace Fuzz

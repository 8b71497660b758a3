/*
 * Gives story tests a step whose length they control and a fixture that drives the story
 * controller through logical messages and logs what comes back. A test registers a story with
 * AddStory, starts it with Activate, lets the services run frames, then reads the log with Heard.
 * The controller is a singleton, so the fixture initialises it once the services exist and
 * releases it before they go.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/memory/memory_allocator.h"
#include "core/message/logical_message_notify.h"
#include "story/story_controller.h"
#include "story/story_file_controller.h"
#include "support/core_services.h"

namespace StoryTest {

using namespace StoryEditor;

/// A step that finishes `length` seconds after its start and counts what the running story does to it.
class TimedStep final : public Script_BaseData {
 public:
  // With the default length of 0 the step finishes on its first Execute, at time 0.
  TimedStep(int guid, float startTime, float length = 0.f, EScriptType kind = EScriptType::Sound)
      : Script_BaseData(kind), length(length) {
    mGUID = guid;
    mSatrtTime = startTime;
  }

  void Start() override {
    Script_BaseData::Start();
    timers.push_back(m_CustomTimer);
  }
  // The finished flag is set before the base call, so the base sees it in the same turn. With
  // length 0.5, a call at 0.4 leaves the step unfinished and one at 0.6 finishes it.
  void Execute(float time) override {
    executions.push_back(time);
    if (time >= length) mIsHaveExecute = true;
    Script_BaseData::Execute(time);
  }
  void End() override {
    ++ends;
    Script_BaseData::End();
  }
  void Clear() override {
    ++clears;
    Script_BaseData::Clear();
  }
  // Counts only; the base version is not run.
  void ClearAll() override { ++clearAlls; }

  float length;
  std::vector<float> executions;
  std::vector<Ref<CustomTimer>> timers;  ///< each run's
  int ends = 0, clears = 0, clearAlls = 0;
};

/// The services (`core`), an initialised story controller, and every story message as "Name payload", in order.
template <class Services>
class StoriesOver : public testing::Test {
 protected:
  StoriesOver() {
    StoryController::Instance().Init();
    LogicalMessageNotify::ScriptListener = [this](std::string_view name, const Any& value) {
      if (!name.starts_with("Story")) return;
      // Logged before the scripts hook runs, so whatever the hook posts comes later in the log. A
      // payload that is not text leaves the bare name.
      heard.push_back(std::string(name) + (value.kind() == Any::Kind::Text ? " " + value.text() : ""));
      if (scripts) scripts(name, value);
    };
  }
  ~StoriesOver() override {
    // The listener captures this fixture, so it must be unhooked before the fixture is gone;
    // messages sent during Release are not logged.
    LogicalMessageNotify::ScriptListener = nullptr;
    StoryController::Instance().Release();
  }

  StoryController& controller = StoryController::Instance();

  // Files the story under its name, replacing an earlier one of that name. The step objects are
  // shared, so a test can inspect them after a run.
  Ref<StoryData> AddStory(const std::string& name, const std::vector<Ref<Script_BaseData>>& steps,
                          const std::string& eventName = "") {
    const auto story = New<StoryData>();
    story->mStoryName = name;
    story->mStoryEventTrrigerData->mEventName = eventName;
    for (const Ref<Script_BaseData>& step : steps) story->mStoryDataList->Add(step);
    controller.mStoryDataDic()->items()[name] = story;
    return story;
  }

  static void Post(ELogicalMessageType type, const std::string& payload) {
    LogicalMessageNotify::Instance().Notify(type, payload);
  }
  void Activate(const std::string& payload) { Post(ELogicalMessageType::StoryCompleteTaskTouch, payload); }

  /// What was heard since the last call.
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }

  static void Parse(std::string_view text) {
    const Ref<Memory::MemoryBuffer> buffer = Memory::MemoryAllocator::Instance().GetBuffer(text.size());
    std::memcpy(buffer->data().data(), text.data(), text.size());
    StoryFileController::Instance().ParseFile(buffer);
  }

  Services core;
  std::vector<std::string> heard;
  /// Stands for the scripts, which hear every message after the client's own listeners.
  std::function<void(std::string_view name, const Any& value)> scripts;
};

using Stories = StoriesOver<CoreServices>;

}  // namespace StoryTest

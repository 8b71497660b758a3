#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "core/memory/memory_allocator.h"
#include "core/message/logical_message_notify.h"
#include "effect/object/effect_object.h"
#include "story/steps/model_steps.h"
#include "story/steps/signal_steps.h"
#include "story/story_controller.h"
#include "story/story_file_controller.h"
#include "story/story_object_controller.h"
#include "support/allocations.h"
#include "support/core_services.h"

namespace {

using namespace StoryEditor;

/// A file of `count` stories of twelve steps each: dialogue, camera, model, effect and player steps.
std::string StoryFile(int count) {
  std::string index, body;
  for (int story = 0; story < count; ++story) {
    index += fmt::format("mName_story{}|mLength_0|mOffset_0\n", story);
    body += fmt::format(
        "mStoryName_story{}\nmSceneName#town|mSceneID#12\n"
        "mETrrigerType_Box|mEventID_0|mEventName_|mSphereRadius_0|mSceneID_12\n"
        "mPostion|1_2_3#mRotation|0_0_0#mColliderCenter|0_0_0#mBoxSize|4_4_4\nCount_12\n",
        story);
    for (int step = 0; step < 12; ++step) {
      const std::string base =
          fmt::format("mEditorPos_{0}|mGUID_{0}|mEType_{1}|mSatrtTime_{2}|mTips_\n", step + 1, "{}", step * 0.5f);
      switch (step % 4) {
        case 0:
          body += "StoryEditor.Script_DialogueData\n" + fmt::format(fmt::runtime(base), "Dialogue") +
                  "mEDialogueType_TextStory|mStoryName_s|mSpaceTime_2\nCount_2\n"
                  "mModelTableID_2001|mSoundID_7|mDelay_0.5|mStrDialogue_Hello there\n"
                  "mModelTableID_2002|mSoundID_0|mDelay_0|mStrDialogue_Well met\n";
          break;
        case 1:
          body += "StoryEditor.Script_CameraControlData\n" + fmt::format(fmt::runtime(base), "CameraControl") +
                  "mLookType_Fixed|mEaseType_linear|mLoopType_Once|mDelay_0|mDuration_3|mFlash_False|"
                  "mModelGameID_0\nmRotation|10_20_0\nCount_4\n0_5_0\n5_5_5\n10_5_0\n15_6_-5\n";
          break;
        case 2:
          body += "StoryEditor.Script_ModelCreateData\n" + fmt::format(fmt::runtime(base), "ModelCreate") +
                  "Count_2\nmGUID_1|mStartTime_0|mModelTableID_2001|mModelGameID_200100001|mSpeed_4|"
                  "mHeightFixed_False|mVisible_True|mIsJump_True|mJob_0\nmPos|10_0_20#mAspect|0_90_0\n"
                  "mGUID_2|mStartTime_0.5|mModelTableID_2002|mModelGameID_200200002|mSpeed_4|"
                  "mHeightFixed_False|mVisible_True|mIsJump_True|mJob_0\nmPos|12_0_20#mAspect|0_270_0\n";
          break;
        default:
          body += "StoryEditor.Script_PlayEffectData\n" + fmt::format(fmt::runtime(base), "PlayEffect") +
                  "mEffectName|fx_boom#mDuration|1.5#mIsStartEffect|False#mStoryName|s#mSoundID|3#mDelay|0.25\n"
                  "mPos|1_2_3#mForward|0_0_1\n";
      }
    }
    body += "\n";
  }
  return fmt::format("Count_{}\n{}{}", count, index, body);
}

/// Reads a 500-story file into the controller, as a game does at start-up.
void ParseStoryFile(benchmark::State& state) {
  CoreServices core;
  const std::string file = StoryFile(500);
  for (auto _ : state) {
    state.PauseTiming();
    StoryController::Instance().Release();
    StoryController::Instance().Init();
    const Ref<Memory::MemoryBuffer> buffer = Memory::MemoryAllocator::Instance().GetBuffer(file.size());
    std::memcpy(buffer->data().data(), file.data(), file.size());
    state.ResumeTiming();
    StoryFileController::Instance().ParseFile(buffer);
  }
  state.counters["bytes"] = static_cast<double>(file.size());
  state.counters["stories"] = StoryController::Instance().mStoryDataDic()->Count();
  StoryController::Instance().Release();
}
BENCHMARK(ParseStoryFile)->Unit(benchmark::kMillisecond);

/// Registers a story of these steps with the initialised controller and activates it, which starts it.
Ref<StoryData> Play(const std::string& name, const std::vector<Ref<Script_BaseData>>& steps) {
  StoryController& controller = StoryController::Instance();
  controller.Init();
  const auto story = New<StoryData>();
  story->mStoryName = name;
  for (const Ref<Script_BaseData>& step : steps) story->mStoryDataList->Add(step);
  controller.mStoryDataDic()->items()[name] = story;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StoryCompleteTaskTouch, name);
  return story;
}

/// The benchmark's frames, counting allocations; then the stories end.
void MeasureFrames(benchmark::State& state, CoreServices& core) {
  {
    AllocationCounter allocations(state);
    for (auto _ : state) core.RunFrames();
  }
  StoryController::Instance().Release();
}

/// A frame with a running story of 100 steps whose next one is not yet due: the tick's scan alone.
void FrameOfAWaitingStory(benchmark::State& state) {
  CoreServices core;
  std::vector<Ref<Script_BaseData>> steps;
  for (int i = 0; i < 100; ++i) {
    const auto step = New<Script_DialogueData>();
    step->mGUID = i + 1;
    step->mSatrtTime = i == 0 ? 0.f : 1e9f;
    steps.push_back(step);
  }
  Play("long", steps);
  core.RunFrames(2);
  MeasureFrames(state, core);
}
BENCHMARK(FrameOfAWaitingStory)->Unit(benchmark::kMicrosecond);

/// A frame of a running story whose started steps all work every frame: fifty with timed entries not yet due, and
/// fifty slides of an effect that the story filed. Nothing but a started step's StoryCmdExe text may allocate.
void FrameOfBusySteps(benchmark::State& state) {
  CoreServices core;
  std::vector<Ref<Script_BaseData>> steps;
  for (int i = 0; i < 100; ++i) {
    Ref<Script_BaseData> step;
    if (i % 2 == 0) {
      const auto bubbles = New<Script_ModelBubbleData>();
      for (int entry = 0; entry < 4; ++entry) {
        const auto bubble = New<StoryModelBubbleData>();
        bubble->mStartTime = 1e9f;
        bubbles->mStoryModelBubbleDataList->Add(bubble);
      }
      step = bubbles;
    } else {
      const auto tween = New<Script_ModelTweenData>();
      tween->mEStoryModelType = EStoryModelType::Effect;
      tween->mStoryName = "busy";
      tween->mModelGameID = 1;
      tween->mAllTime = 1e9f;
      tween->mPath = New<List<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {5, 1, 5}, {10, 0, 0}, {15, 2, 5}});
      step = tween;
    }
    step->mGUID = i + 1;
    steps.push_back(step);
  }
  const Ref<StoryData> story = Play("busy", steps);
  // Filed after the start, which forgets what the story filed before.
  StoryObjectController::Instance().AddObject("busy", 1, New<EffectObject>());
  core.RunFrames(101);
  if (!StoryController::Instance().FindRunning("busy") || story->mStoryDataList->At(1)->mIsHaveExecute) {
    state.SkipWithError("the steps are not all at work");
  }
  MeasureFrames(state, core);
}
BENCHMARK(FrameOfBusySteps)->Unit(benchmark::kMicrosecond);

}  // namespace

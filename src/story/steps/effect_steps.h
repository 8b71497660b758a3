#pragma once

#include <string>
#include <vector>

#include "base/math/vector.h"
#include "story/script_base_data.h"

namespace Effect {
class EffectObject;
}
namespace LineEffect {
class LineObject;
}

// Steps that put effects into the scene: their records and file lines.

namespace StoryEditor {

/// Plays an effect at a place and files it for the story, or asks the scripts for their story-start effect. A jump
/// past the step releases what it played in this run, and only that.
class Script_PlayEffectData final : public Script_BaseData {
 public:
  Script_PlayEffectData() : Script_BaseData(EScriptType::PlayEffect) {}
  /// The base start, and nothing played yet.
  void Start() override;
  void Execute(float time) override;
  void ClearAll() override;
  /// The base clear; the effects stay in the scene, but are no longer this step's to release.
  void Clear() override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  /// A new name that is not empty also files the effect under the step's id + 100000.
  PROPERTY const std::string& mEffectName() const { return m_EffectName; }
  void set_mEffectName(const std::string& value);

  float mDuration = 0.f;
  bool mIsStartEffect = false;  ///< tell the scripts instead of playing an effect
  std::string mStoryName;       ///< where the effect is filed
  uint64_t mModelGameID = 0;    ///< the id it is filed under
  int mSoundID = 0;
  float mDelay = 0.f;
  Vector3 mPos;
  Vector3 mForward;

 private:
  std::string m_EffectName;
  std::vector<Lease<Effect::EffectObject>> m_List;  ///< played in this run
};

/// Launches a line effect from a model or point to a model or point. A jump past the step releases the line it
/// launched in this run, while the line lasts.
class Script_PlayLineEffectData final : public Script_BaseData {
 public:
  Script_PlayLineEffectData() : Script_BaseData(EScriptType::PlayLineEffect) {}
  void Start() override;
  void Execute(float time) override;
  void ClearAll() override;
  /// The base clear; the line flies on, but is no longer this step's to release.
  void Clear() override;
  void Write(const Ref<StreamWriter>& writer) override;
  void Read(const Ref<StreamReader>& reader) override;

  uint64_t mReleaserGUID = 0;  ///< 0 for none: the line starts at `mStartPoint`
  Vector3 mStartPoint;
  uint64_t mTargetGUID = 0;  ///< 0 for none: the line flies to `mTargetPoint`
  Vector3 mTargetPoint;
  float mSpeed = 0.f;
  std::string mLaunchEffectName;
  std::string mEffectName;
  std::string mHitEffectName;
  int mStartMountID = 0;
  int mHitID = 0;
  float mDuringTime = 0.f;
  float mDisTime = 0.f;
  float mEndOffset = 0.f;
  int mSoundID = 0;
  float mDelay = 0.f;

 private:
  std::vector<Lease<LineEffect::LineObject>> m_List;  ///< launched in this run
};

}  // namespace StoryEditor

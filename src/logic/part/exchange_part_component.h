#pragma once

#include "logic/message/subscriptions.h"
#include "logic/object/animation_object.h"
#include "logic/part/exchange_part_object.h"

enum class EChangePartType { none = 0, mountPoint = 1, replaceMainBody = 2 };

namespace Logic::Component {

class PartCombine;

/// A character's equipment: parts by name, hung on mount points, animated in step with the body, covered by the body's
/// material effects, and carried over to a new body. A part that is released, by whomever, is forgotten at once.
class ExchangePartComponent final : public PooledComponent<ExchangePartComponent> {
 public:
  using WrapMode = Engine::WrapMode;

  static constexpr std::string_view CompName = "ExchangePart";

  void Added() override;
  void Update() override;
  void Removed() override;

  /// Puts a part on, or changes its model. With `replaceMainBody` the owner loads the resource itself, and there is no
  /// part. `isRefresh` is not used.
  Ref<ExchangePartObject> Exchangepart(const std::string& partName, EChangePartType changeType,
                                       const std::string& resPath, const std::string& mountID, float scale,
                                       const Vector3& pos, const Vector3& fw, bool isMatchMain, bool isRefresh);
  /// A part without a model, or the one that has the name. With `isMatchMain` it gets the owner's cross-fades.
  Ref<ExchangePartObject> AddPart(const std::string& partName, bool isMatchMain);
  Ref<ExchangePartObject> GetPartByName(const std::string& partName) const;
  void clearPart(const std::string& partName);
  void clearPart(const Ref<ExchangePartObject>& part);
  void ClearAllParts();

  /// Fits a loaded part to the owner's body, and posts "SetPartEnd".
  void SetPart(ExchangePartObject& part);
  void RefreshAllPart();
  /// Gives the part's body its own materials back, and takes it out of the owner's effects.
  void ClearPartMount(ExchangePartObject& part);
  /// Does nothing; scripts may patch it.
  void MountPart(ExchangePartObject& part);

  /// Puts the part at the clip, time, speed and wrap mode of the owner's clip player.
  void MatchMainAnimation(ExchangePartObject& part);
  /// A part that lacks the clip goes to its default one.
  void CrossFade(const std::string& animation, float fadeLength, bool isClear, WrapMode wrapMode);
  void CrossFadeQueued(const std::string& animation, float fadeLength, Engine::QueueMode queue, WrapMode wrapMode);

 private:
  struct Worn {
    std::string name;
    Ref<ExchangePartObject> part;
    bool getsCrossFades;
  };
  /// Where an animation stands.
  struct Playback {
    std::string name;
    float time = 0.f;
    float speed = 1.f;
    WrapMode wrapMode = WrapMode::Default;

    /// Nothing when the player lacks the clip.
    Ref<Engine::ClipState> ResumeOn(Engine::ClipPlayer& player) const;
  };

  void LoadPartCallBack(ExchangePartObject& partInfo);
  void AnimationChanged(const Any& value, const Any& attachParam);
  void OnMainBodyReplace(const Any& value, const Any& attachParam);
  void OnMainBodyAttached(const Any& value, const Any& attachParam);
  void OnVisible(const Any& value, const Any& attachParam);
  void OnPartBodyReplace(const Any& value, const Any& attachParam);
  void OnPartRelease(const Any& value, const Any& attachParam);
  void onCombineException();

  /// With an empty name when nothing plays.
  Playback OwnerPlayback() const;
  void ResumeOwner();
  void FollowOwnerSpeed();
  template <class F>
  void ForEachFollower(F visit);

  Weak<LogicObjectBase> m_lo;
  Weak<AnimationObject> m_animated;  ///< the owner again, if it is one
  std::vector<Worn> partInfos;       ///< in the order of putting on
  Ref<PartCombine> m_Pb;
  Playback m_replacedPlayback;
  float m_curAnimationSpeed = 0.f;
  bool m_MatchAllPartAnimation = false;
  bool m_isReplaceMainBody = false;
  Subscriptions m_subscriptions;
};

}  // namespace Logic::Component

using Logic::Component::ExchangePartComponent;

#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"

namespace Engine {

class ClipPlayer;

/// `BasedOnRenderers` lets time run on, but leaves the bones alone while no camera sees the model.
enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };

/// When a queued clip starts. Clips that never end do not hold up `CompleteOthers`.
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

/// How one clip plays on one `ClipPlayer`. It tests as absent once its clip is removed or its player is gone.
class ClipState final : public Object {
 public:
  PROPERTY const std::string& name() const { return m_name; }
  PROPERTY const Ref<AnimationClip>& clip() const { return m_clip; }
  PROPERTY float length() const { return m_clip ? m_clip->length() : 0.f; }

  /// Whether it plays. It clears itself, and rewinds, when it has faded out or has played once to its end.
  PROPERTY bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled);
  /// In seconds; it keeps growing on a loop. Starting a state keeps its time, but one that starts backwards at 0
  /// starts at its end.
  PROPERTY float time() const { return static_cast<float>(m_time); }
  void set_time(float time) { m_time = time; }
  PROPERTY float speed() const { return m_speed; }
  void set_speed(float speed) { m_speed = speed; }
  /// `Default` leaves it to the clip, then to the player, and in the end means `Once`. Queued copies of the state
  /// follow what is set here.
  PROPERTY WrapMode wrapMode() const { return m_wrapMode; }
  void set_wrapMode(WrapMode mode);
  PROPERTY float weight() const { return m_weight; }

 private:
  friend class ClipPlayer;

  ClipState(ClipPlayer& player, const Ref<AnimationClip>& clip, std::string name);

  WrapMode EffectiveWrapMode() const;
  bool PlaysOnce() const { return EffectiveWrapMode() == WrapMode::Once; }
  /// Until a clip that plays once ends.
  float SecondsLeft() const;
  float SampleTime() const;
  void FadeTo(float weight, float seconds);
  void MoveOn(float deltaTime);
  bool IsOver() const;

  ClipPlayer* m_player;
  Ref<AnimationClip> m_clip;
  std::string m_name;
  Ref<ClipState> m_original;  ///< of a queued copy
  double m_time = 0.0;
  float m_speed = 1.f;
  float m_weight = 0.f;
  float m_targetWeight = 0.f;
  float m_fadeSecondsLeft = 0.f;
  WrapMode m_wrapMode;
  bool m_enabled = false;
};

/// Plays clips by name, with one state for each. Requests to play are ignored while the node is inactive, and with a
/// warning for an unknown name. Everything stops when the node is switched off.
class ClipPlayer final : public AnimationPlayer {
 public:
  ~ClipPlayer() override;

  /// The default clip.
  PROPERTY const Ref<AnimationClip>& clip() const { return m_clip; }
  void set_clip(const Ref<AnimationClip>& clip);
  /// Whether the default clip starts when the player is switched on with nothing playing.
  PROPERTY bool playAutomatically() const { return m_playAutomatically; }
  void set_playAutomatically(bool play) { m_playAutomatically = play; }
  PROPERTY WrapMode wrapMode() const { return m_wrapMode; }
  void set_wrapMode(WrapMode mode) { m_wrapMode = mode; }
  PROPERTY AnimationCullingType cullingType() const { return m_cullingType; }
  void set_cullingType(AnimationCullingType type) { m_cullingType = type; }

  /// Replaces a clip of that name.
  void AddClip(AnimationClip& clip, std::string name);
  void RemoveClip(const AnimationClip& clip);
  /// These two give nothing for an unknown name.
  Ref<AnimationClip> GetClip(std::string_view name) const;
  Ref<ClipState> GetState(std::string_view name) const;
  /// Queued copies included.
  PROPERTY const std::vector<Ref<ClipState>>& states() const;

  /// Stops the others. Without a name it plays the default clip. False when the request was ignored.
  bool Play();
  bool Play(std::string_view name);
  /// Fades the clip in and the others out.
  void CrossFade(std::string_view name, float seconds = 0.3f);
  /// Cross-fades to a temporary copy of the state, from its start, so a clip can fade into itself. The copy's name
  /// contains the clip's, and the copy tests as absent once it has stopped.
  Ref<ClipState> CrossFadeQueued(std::string_view name, float seconds = 0.3f,
                                 QueueMode queue = QueueMode::CompleteOthers);
  /// Stopping rewinds. It leaves the bones as they are.
  void Stop();
  void Stop(std::string_view name);

  PROPERTY bool isPlaying() const { return !m_playing.empty(); }
  /// A queued copy counts for its clip.
  bool IsPlaying(std::string_view name) const;
  /// Poses the bones now, seen or not.
  void Sample();

 private:
  friend class ClipState;

  struct Waiting {
    Ref<ClipState> state;
    float fadeSeconds;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Advance(float deltaTime) override;

  Ref<ClipState> NewState(const Ref<AnimationClip>& clip, std::string name) const;
  Ref<ClipState> StateOf(const Ref<AnimationClip>& clip) const;
  /// The state that a request to play means, if it is to be obeyed.
  Ref<ClipState> Requested(std::string_view name) const;
  void Start(ClipState& state);
  void FadeOverTo(ClipState& state, float seconds);
  void StartWaiting();
  void DropWaiting();
  void Halt(ClipState& state);
  Ref<ClipState> QueuedCopyOf(const Ref<ClipState>& original);
  void Retire(ClipState& copy);
  template <class Test>
  void HaltIf(Test test);
  template <class Test>
  void RemoveStatesIf(Test test);

  STORED Ref<AnimationClip> m_clip;
  STORED std::vector<Ref<AnimationClip>> m_clips;
  /// Those that were added under a name that is not their own.
  struct NamedClip {
    STORED std::string name;
    STORED Ref<AnimationClip> clip;
  };
  STORED std::vector<NamedClip> m_namedClips;
  STORED bool m_playAutomatically = true;
  STORED WrapMode m_wrapMode = WrapMode::Default;
  STORED AnimationCullingType m_cullingType = AnimationCullingType::AlwaysAnimate;

  /// Made from the stored clips on first use.
  mutable std::vector<Ref<ClipState>> m_states;
  mutable bool m_hasStates = false;
  std::vector<ClipState*> m_playing;
  std::vector<Waiting> m_waiting;
  /// Stopped queued copies that nobody holds, ready for reuse.
  std::vector<Ref<ClipState>> m_spareCopies;
};

}  // namespace Engine

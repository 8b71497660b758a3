#pragma once

#include "engine/animation/animation_player.h"
#include "engine/animation/animator_controller.h"

namespace Engine {

/// `CullUpdateTransforms` lets time run on, but leaves the bones alone while no camera sees the model.
/// `CullCompletely` stops time as well.
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

/// A snapshot of a playing state. All zero stands for none.
struct AnimatorStateInfo {
  /// `Animator::StringToHash` of its name.
  int fullPathHash = 0;
  /// In lengths of the state. It keeps growing past 1, whether the state loops or not.
  float normalizedTime = 0.f;
  /// In seconds.
  float length = 0.f;
  bool loop = false;
};

/// Plays the states of a controller, on one layer. Requests to play are ignored while the node is inactive or the
/// controller is missing, and with a warning for an unknown state. They change the state at once and the pose at the
/// next evaluation.
class Animator final : public AnimationPlayer {
 public:
  /// 0 for the empty text alone.
  static int StringToHash(std::string_view name);

  PROPERTY const Ref<AnimatorController>& controller() const { return m_controller; }
  /// Starts over in the new controller's first state.
  void set_controller(const Ref<AnimatorController>& controller);
  /// 0 holds the pose, and a negative speed plays backwards.
  PROPERTY float speed() const { return m_speed; }
  void set_speed(float speed) { m_speed = speed; }
  PROPERTY AnimatorCullingMode cullingMode() const { return m_cullingMode; }
  void set_cullingMode(AnimatorCullingMode mode) { m_cullingMode = mode; }
  /// Without this it starts over after its node was inactive. Disabling the component only ever pauses it.
  PROPERTY bool keepStateWhileOff() const { return m_keepStateWhileOff; }
  void set_keepStateWhileOff(bool keep) { m_keepStateWhileOff = keep; }

  bool HasState(int stateHash) const;
  /// Through a cross-fade this is the state being left.
  PROPERTY AnimatorStateInfo currentState() const;
  /// The state being faded to.
  PROPERTY AnimatorStateInfo nextState() const;

  /// Without a time, a state that is playing or being faded to goes on from where it is, and any other starts at 0.
  void Play(int stateHash, std::optional<float> normalizedTime = std::nullopt);
  void Play(std::string_view stateName, std::optional<float> normalizedTime = std::nullopt);
  /// The duration is in lengths of the current state, not in seconds.
  void CrossFade(int stateHash, float normalizedDuration, std::optional<float> normalizedTime = std::nullopt);
  void CrossFade(std::string_view stateName, float normalizedDuration,
                 std::optional<float> normalizedTime = std::nullopt);

  /// Moves on by that many seconds, usually 0, and poses the bones now, seen or not.
  void Evaluate(float deltaTime = 0.f);
  /// As `Evaluate()`, except that a pose of one state may be sampled only when the bones are next read or set, or
  /// posed again: for a model that is put away and may be destroyed before anybody looks at it.
  NATIVE void EvaluateWhenNeeded();

 private:
  struct Track {
    int state;
    double time;  ///< normalised
    float share;  ///< of the pose that a cross-fade leaves
  };

  void OnDisable() override;
  void Advance(float deltaTime) override;

  /// Enters the first state when it is in none. False when there is nothing to play.
  bool Prepare();
  void Request(int stateHash, std::string_view stateName, float normalizedDuration, std::optional<float> time);
  void Enter(int state, float normalizedDuration, std::optional<float> time);
  void MoveOn(float deltaTime);
  void Pose();
  bool isFading() const { return m_tracks.size() > 1; }
  const AnimatorState& StateOf(const Track& track) const { return m_controller->states()[track.state]; }
  AnimatorStateInfo InfoOf(const Track& track) const;

  STORED Ref<AnimatorController> m_controller;
  STORED float m_speed = 1.f;
  STORED AnimatorCullingMode m_cullingMode = AnimatorCullingMode::AlwaysAnimate;
  STORED bool m_keepStateWhileOff = false;

  /// The current state first and the next one last; between them, those whose fade-in was cut short.
  std::vector<Track> m_tracks;
  float m_fadeSeconds = 0.f;
  float m_fadeProgress = 0.f;
  bool m_hasRoomForClips = false;
};

}  // namespace Engine

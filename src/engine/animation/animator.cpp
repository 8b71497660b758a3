/*
 * Plays a controller's states as a list of weighted tracks. Requests by name or hash go through
 * `Request` to `Enter`, which rewrites `m_tracks`; `MoveOn` advances the clocks and calls `Enter`
 * itself when a fade completes or a state reaches its exit time; `Pose` turns the tracks into
 * blend weights for the rig. More than one track means that a fade is running. `Prepare` has to
 * succeed before these steps run, because they read the controller and the first track without
 * checking.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/internal/rig.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

constexpr size_t kMaxTracks = 4;

float LengthOf(const AnimatorState& state) {
  return state.clip && state.clip->length() > 0.f ? state.clip->length() : 1.f;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  if (name.empty()) return 0;
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  // A text that happens to hash to 0 gets 1, which keeps 0 for the empty text.
  return static_cast<int>(std::max(hash, 1u));
}

void Animator::set_controller(const Ref<AnimatorController>& controller) {
  m_controller = controller;
  // The tracks hold indices into the old controller's states. With the list empty, `Prepare`
  // enters state 0 of the new one.
  m_tracks.clear();
  m_hasRoomForClips = false;
}

bool Animator::HasState(int stateHash) const { return m_controller && m_controller->IndexOf(stateHash) >= 0; }

AnimatorStateInfo Animator::currentState() const {
  if (!m_controller || m_controller->states().empty()) return {};
  // Before the first evaluation there are no tracks; a blank one reports the first state at time
  // 0, which is what `Prepare` will enter.
  return InfoOf(m_tracks.empty() ? Track{} : m_tracks.front());
}

AnimatorStateInfo Animator::nextState() const {
  return m_controller && isFading() ? InfoOf(m_tracks.back()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::InfoOf(const Track& track) const {
  const AnimatorState& state = StateOf(track);
  return {m_controller->HashAt(track.state), static_cast<float>(track.time), LengthOf(state), state.loop};
}

void Animator::Play(int stateHash, std::optional<float> normalizedTime) { CrossFade(stateHash, 0.f, normalizedTime); }

void Animator::Play(std::string_view stateName, std::optional<float> normalizedTime) {
  CrossFade(stateName, 0.f, normalizedTime);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, std::optional<float> normalizedTime) {
  Request(stateHash, "", normalizedDuration, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, std::optional<float> normalizedTime) {
  Request(StringToHash(stateName), stateName, normalizedDuration, normalizedTime);
}

void Animator::Evaluate(float deltaTime) {
  if (!Prepare()) return;
  MoveOn(deltaTime);
  Pose();
}

void Animator::EvaluateWhenNeeded() {
  if (!Prepare()) return;
  // Only a single track can be put off, since a fade mixes several, and only after a full `Pose`
  // with this controller has reserved the rig's room.
  if (m_tracks.size() == 1 && m_hasRoomForClips) {
    const Track& track = m_tracks.front();
    const AnimatorState& state = StateOf(track);
    if (!state.clip) return;  // a pose without a clip writes nothing
    // The same sums as in `Pose`, so that the bones come out the same whenever they are posed.
    const double phase = state.loop ? track.time - std::floor(track.time) : track.time;
    if (rig().PoseLater(*state.clip, static_cast<float>(phase) * state.clip->length())) return;
  }
  Pose();
}

void Animator::OnDisable() {
  AnimationPlayer::OnDisable();
  if (!m_keepStateWhileOff && !node().activeInHierarchy()) m_tracks.clear();
}

void Animator::Advance(float deltaTime) {
  if (!Prepare()) return;
  const bool culled = m_cullingMode != AnimatorCullingMode::AlwaysAnimate && !IsSeen();
  if (!culled || m_cullingMode != AnimatorCullingMode::CullCompletely) MoveOn(deltaTime);
  if (!culled) Pose();
}

bool Animator::Prepare() {
  if (!node().activeInHierarchy() || !m_controller || m_controller->states().empty()) return false;
  if (m_tracks.empty()) {
    m_tracks.reserve(kMaxTracks);
    m_tracks.push_back({0, 0.0, 1.f});
  }
  return true;
}

void Animator::Request(int stateHash, std::string_view stateName, float normalizedDuration, std::optional<float> time) {
  if (!Prepare()) return;
  const int state = m_controller->IndexOf(stateHash);
  if (state >= 0) return Enter(state, normalizedDuration, time);
  Log::Warning(fmt::format("The animator of \"{}\" has no state \"{}\".", node().name(),
                           stateName.empty() ? std::to_string(stateHash) : stateName));
}

void Animator::Enter(int state, float normalizedDuration, std::optional<float> time) {
  // NaN or infinity counts as no time given, as it would otherwise stay in the track's clock.
  if (time && !std::isfinite(*time)) time.reset();
  // Searched from the back, so that when a state is in the mix twice, the newest track gives the
  // time.
  const auto playing = std::ranges::find(m_tracks.rbegin(), m_tracks.rend(), state, &Track::state);
  const Track entered{state, time ? *time : playing != m_tracks.rend() ? playing->time : 0.0, 1.f};
  // Written this way round, the test also sends NaN to the immediate cut, which drops the other
  // tracks.
  if (!(normalizedDuration > 0.f)) return m_tracks.assign(1, entered);
  // Asking again for the newest state without a time changes nothing, so repeated requests do not
  // restart its fade.
  if (!time && playing == m_tracks.rbegin()) return;

  // A fade that is cut short stays in the mix as far as it had come, so the pose does not jump.
  if (isFading()) {
    // With one track being left and the fade 0.25 done, the shares become 0.75 and 0.25, which
    // still add up to 1.
    for (Track& track : m_tracks) track.share *= 1.f - m_fadeProgress;
    m_tracks.back().share = m_fadeProgress;
  }
  if (m_tracks.size() == kMaxTracks) {
    // The front track is spared because it is the current state. It takes over the share of the
    // one removed, so the sum stays the same.
    const auto faintest = std::ranges::min_element(m_tracks.begin() + 1, m_tracks.end(), {}, &Track::share);
    m_tracks.front().share += faintest->share;
    m_tracks.erase(faintest);
  }
  m_tracks.push_back(entered);
  // A duration of 0.25 on a state that lasts 2 seconds gives 0.5 seconds.
  m_fadeSeconds = normalizedDuration * LengthOf(StateOf(m_tracks.front()));
  m_fadeProgress = 0.f;
}

void Animator::MoveOn(float deltaTime) {
  const float seconds = deltaTime * m_speed;
  if (seconds == 0.f || !std::isfinite(seconds)) return;
  for (Track& track : m_tracks) {
    const AnimatorState& state = StateOf(track);
    // Half a second at state speed 2 in a 4-second clip adds 0.25.
    track.time += seconds * state.speed / LengthOf(state);
  }

  if (isFading()) {
    // The size of the step counts, not its sign, so a fade also completes while playing backwards.
    m_fadeProgress += std::abs(seconds) / m_fadeSeconds;
    if (m_fadeProgress >= 1.f) Enter(m_tracks.back().state, 0.f, std::nullopt);
  } else if (const AnimatorState& state = StateOf(m_tracks.front());
             !state.next.empty() && m_tracks.front().time >= state.exitTime) {
    // The controller's constructor has checked `next`, so the index is not -1. The explicit 0
    // restarts a state that names itself.
    Enter(m_controller->IndexOf(StringToHash(state.next)), state.exitFade, 0.f);
  }
}

void Animator::Pose() {
  for (const Track& track : m_tracks) {
    const AnimatorState& state = StateOf(track);
    if (!state.clip) continue;
    // On a loop the whole part is removed: 2.25 gives 0.25, and -0.25 gives 0.75.
    const double phase = state.loop ? track.time - std::floor(track.time) : track.time;
    // Shares of 0.75 and 0.25 with the new fade at 0.4 give the weights 0.45, 0.15 and 0.4,
    // together 1.
    const float weight = !isFading()                  ? 1.f
                         : &track == &m_tracks.back() ? m_fadeProgress
                                                      : track.share * (1.f - m_fadeProgress);
    rig().Blend(*state.clip, static_cast<float>(phase) * state.clip->length(), weight);
  }
  rig().Apply();
  // Runs once after the first pose with a controller; `set_controller` clears the flag.
  if (!std::exchange(m_hasRoomForClips, true)) rig().Reserve(m_controller->animationClips(), kMaxTracks);
}

}  // namespace Engine

/*
 * Plays clips by name through `ClipState` objects. `m_states` owns them, while `m_playing` holds
 * plain pointers to the enabled ones, so a state has to leave `m_playing` before it leaves
 * `m_states`. Play requests end in `FadeOverTo`, which starts one state and fades the others;
 * `Advance` then moves, poses and halts them and starts the next waiting clip. Queued copies join
 * `m_states` too, and `Halt` hands them to `Retire` when they stop.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/animation/internal/rig.h"
#include "engine/platform/log.h"

namespace Engine {

// Goes backwards because `Halt` takes the state out of `m_playing`, which shifts those after it.
// Time is rewound here and not in `Halt`, so disabling a state by hand keeps its time.
template <class Test>
void ClipPlayer::HaltIf(Test test) {
  for (size_t i = m_playing.size(); i-- > 0;) {
    ClipState& state = *m_playing[i];
    if (!test(state)) continue;
    state.m_time = 0.0;
    Halt(state);
  }
}

/// A state's queued copies go with it.
template <class Test>
void ClipPlayer::RemoveStatesIf(Test test) {
  // Back to front, because copies are appended after their originals: a copy is tested while its
  // `m_original` still counts as present. Once the original is marked destroyed, the second test
  // would no longer reach it.
  for (size_t i = m_states.size(); i-- > 0;) {
    ClipState& state = *m_states[i];
    if (!test(state) && !(state.m_original && test(*state.m_original))) continue;
    std::erase(m_playing, &state);
    state.MarkDestroyed();
    m_states.erase(m_states.begin() + i);
  }
  // Entries whose state was just marked destroyed now test as absent.
  std::erase_if(m_waiting, [](const Waiting& waiting) { return !waiting.state; });
}

ClipPlayer::~ClipPlayer() {
  // References held elsewhere can outlive the player, and their states point back to it with a
  // plain pointer.
  for (const Ref<ClipState>& state : m_states) state->MarkDestroyed();
  for (const Ref<ClipState>& spare : m_spareCopies) spare->MarkDestroyed();
}

void ClipPlayer::set_clip(const Ref<AnimationClip>& clip) {
  m_clip = clip;
  // Before the list is built there is nothing to add, as `states` includes the default clip by
  // itself.
  if (m_hasStates && clip && !StateOf(clip)) AddClip(*clip, clip->name());
}

void ClipPlayer::AddClip(AnimationClip& clip, std::string name) {
  const Ref<AnimationClip> added(&clip);
  // `GetState` also builds the list if need be. Otherwise `states` would later make the state
  // pushed at the end a second time.
  if (const Ref<ClipState> old = GetState(name)) {
    const Ref<AnimationClip> replaced = old->m_clip;
    RemoveStatesIf([&](const ClipState& state) { return old == &state; });
    // The old clip may still have a state under another name, and then it stays stored.
    if (!StateOf(replaced)) std::erase(m_clips, replaced);
  }
  std::erase_if(m_namedClips, [&](const NamedClip& entry) { return entry.name == name; });
  // A clip under its own name goes to `m_clips`, one under another name to `m_namedClips`.
  // `states` derives the names from this split.
  if (name == added->name() && std::ranges::find(m_clips, added) == m_clips.end()) m_clips.push_back(added);
  if (name != added->name()) m_namedClips.push_back({name, added});
  m_states.push_back(NewState(added, std::move(name)));
}

void ClipPlayer::RemoveClip(const AnimationClip& clip) {
  // Holds the clip while the player's own references to it are dropped.
  const Ref<const AnimationClip> removed(&clip);
  RemoveStatesIf([&](const ClipState& state) { return state.m_clip == removed; });
  std::erase(m_clips, removed);
  std::erase_if(m_namedClips, [&](const NamedClip& entry) { return entry.clip == removed; });
  if (m_clip == removed) m_clip = nullptr;
}

Ref<AnimationClip> ClipPlayer::GetClip(std::string_view name) const {
  const Ref<ClipState> state = GetState(name);
  return state ? state->m_clip : nullptr;
}

Ref<ClipState> ClipPlayer::GetState(std::string_view name) const {
  const auto found = std::ranges::find_if(states(), [&](const Ref<ClipState>& state) { return state->m_name == name; });
  return found == m_states.end() ? nullptr : *found;
}

Ref<ClipState> ClipPlayer::StateOf(const Ref<AnimationClip>& clip) const {
  const auto found = std::ranges::find_if(states(), [&](const Ref<ClipState>& state) { return state->m_clip == clip; });
  return found == m_states.end() ? nullptr : *found;
}

const std::vector<Ref<ClipState>>& ClipPlayer::states() const {
  // The flag is set before building, because `StateOf` below calls this method again and must get
  // the list as it stands.
  if (std::exchange(m_hasStates, true)) return m_states;
  for (const Ref<AnimationClip>& clip : m_clips) {
    if (clip) m_states.push_back(NewState(clip, clip->name()));
  }
  for (const auto& [name, clip] : m_namedClips) {
    if (clip) m_states.push_back(NewState(clip, name));
  }
  if (m_clip && !StateOf(m_clip)) m_states.push_back(NewState(m_clip, m_clip->name()));
  return m_states;
}

Ref<ClipState> ClipPlayer::NewState(const Ref<AnimationClip>& clip, std::string name) const {
  return Ref<ClipState>(Detail::Adopt{}, new ClipState(const_cast<ClipPlayer&>(*this), clip, std::move(name)));
}

Ref<ClipState> ClipPlayer::QueuedCopyOf(const Ref<ClipState>& original) {
  Ref<ClipState> copy;
  if (m_spareCopies.empty()) {
    copy = NewState(original->m_clip, original->m_name + " (queued)");
  } else {
    copy = std::move(m_spareCopies.back());
    m_spareCopies.pop_back();
    // A spare still carries the values of its last run, so they are set back one by one.
    copy->m_clip = original->m_clip;
    copy->m_name.assign(original->m_name).append(" (queued)");
    copy->m_time = 0.0;
    copy->m_weight = copy->m_targetWeight = copy->m_fadeSecondsLeft = 0.f;
    copy->m_enabled = false;
  }
  // A copy of a copy points to the first original, so checks of `m_original` need to look only one
  // step up.
  copy->m_original = original->m_original ? original->m_original : original;
  copy->m_speed = original->m_speed;
  copy->m_wrapMode = original->m_wrapMode;
  return copy;
}

Ref<ClipState> ClipPlayer::Requested(std::string_view name) const {
  if (!node().activeInHierarchy()) return nullptr;
  Ref<ClipState> state = GetState(name);
  if (!state) Log::Warning(fmt::format("The clip player of \"{}\" has no clip \"{}\".", node().name(), name));
  return state;
}

bool ClipPlayer::Play() {
  const Ref<ClipState> state = m_clip ? StateOf(m_clip) : nullptr;
  return state && Play(state->m_name);
}

bool ClipPlayer::Play(std::string_view name) {
  const Ref<ClipState> state = Requested(name);
  if (!state) return false;
  // Starting comes before dropping: the name may be that of a waiting copy, and `DropWaiting`
  // removes copies that are not enabled yet.
  FadeOverTo(*state, 0.f);
  DropWaiting();
  return true;
}

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
  const Ref<ClipState> state = Requested(name);
  if (!state) return;
  FadeOverTo(*state, seconds);
  DropWaiting();
}

Ref<ClipState> ClipPlayer::CrossFadeQueued(std::string_view name, float seconds, QueueMode queue) {
  const Ref<ClipState> original = Requested(name);
  if (!original || !original->m_clip) return nullptr;
  Ref<ClipState> copy = m_states.emplace_back(QueuedCopyOf(original));

  if (queue == QueueMode::PlayNow) {
    DropWaiting();
    FadeOverTo(*copy, seconds);
  } else {
    m_waiting.push_back({copy, seconds});
    StartWaiting();
  }
  return copy;
}

void ClipPlayer::Stop() {
  // If they stayed, the next `Advance` would find nothing playing and start the first of them.
  DropWaiting();
  HaltIf([](const ClipState&) { return true; });
}

void ClipPlayer::Stop(std::string_view name) {
  const Ref<ClipState> named = GetState(name);
  if (!named) return;
  // Copies still waiting are removed here, as `HaltIf` reaches only those that play.
  RemoveStatesIf([&](const ClipState& state) { return named == state.m_original && !state.m_enabled; });
  HaltIf([&](const ClipState& state) { return named == &state || named == state.m_original; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return std::ranges::any_of(m_playing, [&](const ClipState* state) {
    return state->m_name == name || (state->m_original && state->m_original->m_name == name);
  });
}

void ClipPlayer::Sample() {
  if (!node().activeInHierarchy()) return;
  for (const ClipState* state : m_playing) {
    if (state->m_clip) rig().Blend(*state->m_clip, state->SampleTime(), state->m_weight);
  }
  rig().Apply();
}

void ClipPlayer::OnEnable() {
  AnimationPlayer::OnEnable();
  if (m_playAutomatically && !isPlaying()) Play();
}

void ClipPlayer::OnDisable() {
  AnimationPlayer::OnDisable();
  if (!node().activeInHierarchy()) Stop();
}

void ClipPlayer::OnDestroy() {
  RemoveStatesIf([](const ClipState&) { return true; });
  for (const Ref<ClipState>& spare : m_spareCopies) spare->MarkDestroyed();
  m_spareCopies.clear();
  AnimationPlayer::OnDestroy();
}

void ClipPlayer::Advance(float deltaTime) {
  for (ClipState* state : m_playing) state->MoveOn(deltaTime);
  const auto isOver = [](const ClipState& state) { return state.IsOver(); };
  // A clip's last pose stays, so it is written even when nobody is looking.
  const bool isLastPose = m_playing.size() == 1 && isOver(*m_playing.front());
  // Posing comes before halting, which sets time and weight to 0.
  if (isPlaying() && (m_cullingType == AnimationCullingType::AlwaysAnimate || isLastPose || IsSeen())) Sample();
  HaltIf(isOver);
  // Comes last, so that clips which have just ended no longer count as playing.
  StartWaiting();
}

void ClipPlayer::Start(ClipState& state) {
  if (std::exchange(state.m_enabled, true)) return;
  // At time 0 a clip that plays once backwards would already be over.
  if (state.m_speed < 0.f && state.m_time == 0.0) state.m_time = state.length();
  m_playing.push_back(&state);
}

// With 0 seconds the others drop to weight 0 and are halted at once. In a longer fade they play on
// until `IsOver` stops them, apart from those that had no weight yet.
void ClipPlayer::FadeOverTo(ClipState& state, float seconds) {
  Start(state);
  for (ClipState* playing : m_playing) playing->FadeTo(playing == &state ? 1.f : 0.f, seconds);
  HaltIf([](const ClipState& other) { return other.m_weight == 0.f && other.m_targetWeight == 0.f; });
}

void ClipPlayer::StartWaiting() {
  if (m_waiting.empty()) return;
  // Copied, since the entry is erased before its fade starts.
  const Waiting next = m_waiting.front();
  // True when nothing plays, so the clip then starts at once. Otherwise a 0.3-second fade begins
  // when the clips that play once have 0.3 seconds or less left, so that the two overlap.
  const bool othersAreEnding = std::ranges::all_of(m_playing, [&](const ClipState* state) {
    return !state->PlaysOnce() || state->m_targetWeight == 0.f || state->SecondsLeft() <= next.fadeSeconds;
  });
  if (!othersAreEnding) return;
  m_waiting.erase(m_waiting.begin());
  FadeOverTo(*next.state, next.fadeSeconds);
}

void ClipPlayer::DropWaiting() {
  if (m_waiting.empty()) return;
  RemoveStatesIf([](const ClipState& state) { return state.m_original && !state.m_enabled; });
  m_waiting.clear();
}

void ClipPlayer::Halt(ClipState& state) {
  state.m_enabled = false;
  // Clears the weight, so that a later cross-fade to this state starts from 0.
  state.FadeTo(0.f, 0.f);
  std::erase(m_playing, &state);
  if (state.m_original) Retire(state);
}

/// A stopped copy that nobody else holds is kept for the next queued fade, so that steady play allocates nothing.
/// Leases on it end; one that somebody holds tests as absent from now on.
void ClipPlayer::Retire(ClipState& copy) {
  const auto found =
      std::ranges::find_if(m_states, [&](const Ref<ClipState>& state) { return state.identity() == &copy; });
  if (found == m_states.end()) return;
  // Keeps the copy alive after its place in the list is erased.
  Ref<ClipState> retired = std::move(*found);
  m_states.erase(found);
  // A copy enabled by hand can stop while it is still in the queue. Its entry there would count as
  // a holder below.
  std::erase_if(m_waiting, [&](const Waiting& waiting) { return waiting.state.identity() == &copy; });
  copy.MarkRecycled();
  // `retired` is the one holder expected here.
  if (copy.useCount() > 1) return copy.MarkDestroyed();
  // A spare lets go of its clip and original, so it does not keep them alive.
  copy.m_clip = nullptr;
  copy.m_original = nullptr;
  m_spareCopies.push_back(std::move(retired));
}

}  // namespace Engine

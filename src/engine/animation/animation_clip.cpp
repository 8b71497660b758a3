/*
 * Stores keyed channels by target path and samples them into poses that are packed four joints to
 * a block. Adding a channel sorts out parts that never change, which go into one still pose per
 * target, and puts the rest into timelines shared by channels with equal key times. Sampling
 * writes the still parts first, then searches each timeline once and blends all its channels with
 * the same share. Targets, still poses and moving parts are parallel arrays, and the caller's
 * slots use the same index.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "base/error.h"
#include "base/math/lanes.h"

namespace Engine {

namespace {

/// Exporters bake still channels with rounding noise.
constexpr float kStillTolerance = 1e-6f;

/// Rotations are blended as they are keyed, and made unit again.
Quaternion RotationOf(const Vector4& value) { return Quaternion(value.x, value.y, value.z, value.w).normalized(); }

void Write(LocalPose& pose, LocalPose::Part part, const Vector4& value) {
  if (part == LocalPose::kRotation) {
    pose.rotation = RotationOf(value);
  } else {
    (part == LocalPose::kPosition ? pose.position : pose.scale) = {value.x, value.y, value.z};
  }
}

bool IsStill(std::span<const Vector4> values) {
  // Measured against the first key, not the one before, so a slow drift in tiny steps still counts
  // as movement.
  return std::ranges::all_of(values, [&](const Vector4& value) {
    const Vector4 change = value - values.front();
    return Vector4::Dot(change, change) <= kStillTolerance * kStillTolerance;
  });
}

/// Gives each rotation the sign that is nearer to the key before it, so that plain blending takes the short way round.
void AlignRotations(std::span<Vector4> rotations) {
  // Must run forwards, as each key is compared with a neighbour that is already settled: q, -q, -q
  // becomes q, q, q. Both signs mean the same rotation.
  for (size_t i = 1; i < rotations.size(); ++i) {
    if (Vector4::Dot(rotations[i - 1], rotations[i]) < 0.f) rotations[i] = rotations[i] * -1.f;
  }
}

}  // namespace

int64_t AnimationClip::byteSize() const {
  size_t size = m_targets.size() * (sizeof(Target) + sizeof(LocalPose));
  for (const Timeline& timeline : m_timelines) {
    size += std::span(timeline.times).size_bytes() + std::span(timeline.values).size_bytes();
  }
  return static_cast<int64_t>(size);
}

void AnimationClip::AddChannel(std::string_view path, LocalPose::Part part, std::span<const float> times,
                               std::span<const Vector4> values, bool stepped) {
  // Both checks come before any change, so a channel that is refused leaves the clip as it was.
  if (times.empty() || times.size() != values.size()) {
    throw InvalidArgument("a channel has {} times for {} values", times.size(), values.size());
  }
  // Two keys may share a time, which makes the value jump there.
  if (!std::ranges::all_of(times, [](float time) { return std::isfinite(time); }) || !std::ranges::is_sorted(times)) {
    throw InvalidArgument("the key times of \"{}\" are not in order", path);
  }

  const int target = TargetIndex(path);
  m_targets[target].parts |= part;
  ++m_channelChanges;
  // Raised before the early return below, so a still channel counts towards the length too.
  m_length = std::max(m_length, times.back());
  Write(m_stillPoses[target], part, values.front());
  if (times.size() == 1 || IsStill(values)) return;

  m_movingParts[target] |= part;
  Timeline& timeline = TimelineFor(times, stepped);
  const bool isRotation = part == LocalPose::kRotation;
  // A new rotation goes behind the last one, other parts to the end. With 2 rotations and 3 other
  // channels it gets index 2, and the others move up.
  const size_t index = isRotation ? timeline.rotationCount++ : timeline.channels.size();
  timeline.channels.insert(timeline.channels.begin() + static_cast<ptrdiff_t>(index), {target, part});
  // The values must open a gap at the same channel index: with 4 keys, channel 2 starts at value
  // 8.
  const auto at = timeline.values.begin() + static_cast<ptrdiff_t>(index * times.size());
  timeline.values.insert(at, values.begin(), values.end());
  // Done on the stored copy, since the caller's values are read-only.
  if (isRotation) AlignRotations(std::span(timeline.values).subspan(index * times.size(), values.size()));
}

int AnimationClip::TargetIndex(std::string_view path) {
  const auto index = static_cast<size_t>(std::ranges::find(m_targets, path, &Target::path) - m_targets.begin());
  if (index == m_targets.size()) {
    // The three arrays grow together, so that one index fits them all.
    m_targets.push_back({std::string(path)});
    m_stillPoses.emplace_back();
    m_movingParts.push_back(0);
  }
  return static_cast<int>(index);
}

AnimationClip::Timeline& AnimationClip::TimelineFor(std::span<const float> times, bool stepped) {
  for (Timeline& timeline : m_timelines) {
    // Times must match exactly, and stepped channels never share with blended ones. The reference
    // returned holds only until another timeline is added.
    if (timeline.stepped == stepped && std::ranges::equal(timeline.times, times)) return timeline;
  }
  return m_timelines.emplace_back(Timeline{{times.begin(), times.end()}, stepped});
}

void AnimationClip::Sample(float time, std::span<const int> slots, std::span<Skeleton::PoseBlock> poses,
                           bool movingOnly) const {
  for (size_t i = 0; i < m_targets.size() && !movingOnly; ++i) {
    if (const uint8_t still = m_targets[i].parts & ~m_movingParts[i]) {
      const auto slot = static_cast<unsigned>(slots[i]);
      // Slot 6 is lane 2 of block 1.
      poses[slot / 4].SetParts(slot % 4, m_stillPoses[i], still);
    }
  }

  for (const Timeline& timeline : m_timelines) {
    const std::vector<float>& times = timeline.times;
    // The first and last keys are left out of the search, so there is a key on both sides of the
    // result even when time lies outside them. This needs at least two keys, which AddChannel
    // ensures by making no timeline for one.
    const auto later = std::upper_bound(times.begin() + 1, times.end() - 1, time);
    const float from = later[-1], to = later[0];
    // For keys at 0, 1 and 2, time 1.5 gives 0.5, time -1 gives 0 and time 3 gives 1. If both keys
    // share a time, one of the first two cases applies and nothing is divided by zero. A stepped
    // channel holds the earlier key until the last key is reached.
    const float share = time >= to ? 1.f : timeline.stepped || !(time > from) ? 0.f : (time - from) / (to - from);

    const size_t count = times.size(), firstKey = later - times.begin();
    const auto keyed = [&](size_t channel) {
      // With 5 keys, channel 2 and firstKey 3, this blends values 12 and 13.
      const Lanes before = LoadLanes(&timeline.values[channel * count + firstKey - 1].x);
      return before + (LoadLanes(&timeline.values[channel * count + firstKey].x) - before) * share;
    };
    // Four rotations at a time, a lane each; the last four may repeat one.
    const size_t rotations = timeline.rotationCount;
    for (size_t first = 0; first < rotations; first += 4) {
      const size_t last = rotations - 1;
      // With 6 rotations the second round loads 4, 5, 5, 5, so nothing is read past the rotations.
      Lanes x = keyed(first), y = keyed(std::min(first + 1, last)), z = keyed(std::min(first + 2, last)),
            w = keyed(std::min(first + 3, last));
      // Turns four whole rotations into one register for each component, which lets MakeUnit
      // restore the length that blending took from them.
      _MM_TRANSPOSE4_PS(x, y, z, w);
      MakeUnit(x, y, z, w);
      // Stops at the real count, so the repeated lanes are not written.
      for (size_t lane = 0; lane < 4 && first + lane < rotations; ++lane) {
        const auto slot = static_cast<unsigned>(slots[timeline.channels[first + lane].target]);
        poses[slot / 4].SetRotation(slot % 4, {x[lane], y[lane], z[lane], w[lane]});
      }
    }
    // Rotations come first in a timeline, so what remains is either a position or a scale.
    for (size_t channel = rotations; channel < timeline.channels.size(); ++channel) {
      const Lanes value = keyed(channel);
      const auto slot = static_cast<unsigned>(slots[timeline.channels[channel].target]);
      Skeleton::PoseBlock& pose = poses[slot / 4];
      const Vector3 vector{value[0], value[1], value[2]};
      timeline.channels[channel].part == LocalPose::kPosition ? pose.SetPosition(slot % 4, vector)
                                                              : pose.SetScale(slot % 4, vector);
    }
  }
}

void AnimationClip::Dismantle() {
  m_targets.clear();
  m_stillPoses.clear();
  m_movingParts.clear();
  m_timelines.clear();
}

}  // namespace Engine

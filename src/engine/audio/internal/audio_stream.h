#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "base/object.h"

namespace Engine {

/// Sound that reaches a source piece by piece, as a video's does while it is decoded. Each piece is placed on its
/// maker's timeline, in seconds: a gap before a piece is filled with silence and an overlap is cut off its front, so
/// that every sample has its own place on that timeline and `heardTime` maps back onto it. The main thread alone uses
/// it; the mixer takes the pieces from there.
class AudioStream final : public Object {
 public:
  /// One or two channels.
  AudioStream(int channels, int frequency);

  int channels() const { return m_channels; }
  int frequency() const { return m_frequency; }

  /// Interleaved samples whose first one is due at `time`.
  void Append(double time, std::vector<int16_t>&& samples);
  /// Drops what comes after `time` and is not with the mixer yet, so that the pieces that come next take its place:
  /// as at the end of a video's pass, where the sound may run on past its pictures.
  void EndAt(double time);
  /// Where on the timeline the sound is heard now; before any is, where it starts.
  double heardTime() const;
  /// Where on the timeline what is handed over ends.
  double endTime() const { return m_start + static_cast<double>(m_appended) / m_frequency; }
  /// What is handed over and not heard yet, in frames.
  int64_t backlog() const { return m_appended - m_heard; }
  /// Drops what comes before `time`, what the mixer holds included, so that `time` is heard next.
  void SkipTo(double time);

  /// Held where it is, and silent, while set.
  bool paused = false;

 private:
  friend class Mixer;

  int64_t FrameAt(double time) const;

  int m_channels;
  int m_frequency;
  /// The timeline's time of frame 0, set by the first piece.
  double m_start = 0.0;
  bool m_hasStart = false;
  /// Frames, counted from frame 0: placed on the timeline, given to the mixer or skipped, and heard or skipped.
  int64_t m_appended = 0;
  int64_t m_handed = 0;
  int64_t m_heard = 0;
  /// Not given to the mixer yet, oldest first.
  std::deque<std::vector<int16_t>> m_pending;
  /// Set by `SkipTo`: the mixer drops what it holds.
  bool m_dropQueued = false;
};

}  // namespace Engine

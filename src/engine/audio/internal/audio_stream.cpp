/*
 * Lays pieces of sound end to end on a timeline counted in frames. Its counters keep the order
 * heard <= handed <= appended, and the pending pieces hold the frames from handed to appended. The
 * mixer takes pieces off the front and moves handed and heard on, so a change to the pending
 * pieces must keep the counters in step.
 */
#include "engine/audio/internal/audio_stream.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"

namespace Engine {

namespace {

/// A longer gap moves the timeline on in place of being filled, so that a broken stamp costs no memory.
constexpr double kLongestGap = 2.0;

}  // namespace

AudioStream::AudioStream(int channels, int frequency) : m_channels(channels), m_frequency(frequency) {
  if ((channels != 1 && channels != 2) || frequency <= 0) {
    throw InvalidArgument("A sound needs one or two channels and a frequency.");
  }
}

int64_t AudioStream::FrameAt(double time) const { return std::llround((time - m_start) * m_frequency); }

void AudioStream::Append(double time, std::vector<int16_t>&& samples) {
  if (!m_hasStart) {
    m_start = time;
    m_hasStart = true;
  }
  int64_t frames = std::ssize(samples) / m_channels;
  int64_t gap = FrameAt(time) - m_appended;
  const auto longest = static_cast<int64_t>(kLongestGap * m_frequency);
  if (gap > longest) {
    // With the start at 0, 1000 Hz and 1000 frames appended, a piece due at 4.0 leaves a gap of
    // 3000: the start moves on by 1 second and 2000 silent frames fill the rest.
    m_start += static_cast<double>(gap - longest) / m_frequency;
    gap = longest;
  }
  if (gap > 0) {
    m_pending.emplace_back(static_cast<size_t>(gap * m_channels), int16_t{0});
    m_appended += gap;
  } else if (gap < 0) {
    const int64_t cut = std::min(-gap, frames);
    samples.erase(samples.begin(), samples.begin() + cut * m_channels);
    frames -= cut;
  }
  if (frames <= 0) return;
  // Drops a last sample that does not fill a frame.
  samples.resize(frames * m_channels);
  m_pending.push_back(std::move(samples));
  m_appended += frames;
}

void AudioStream::EndAt(double time) {
  if (!m_hasStart) return;
  // What the mixer has taken cannot be called back from here, so the cut goes no further than
  // `m_handed`.
  const int64_t end = std::max(FrameAt(time), m_handed);
  while (m_appended > end && !m_pending.empty()) {
    std::vector<int16_t>& last = m_pending.back();
    const int64_t frames = std::ssize(last) / m_channels;
    const int64_t excess = m_appended - end;
    if (frames <= excess) {
      m_pending.pop_back();
      m_appended -= frames;
    } else {
      last.resize((frames - excess) * m_channels);
      m_appended = end;
    }
  }
}

double AudioStream::heardTime() const { return m_start + static_cast<double>(m_heard) / m_frequency; }

void AudioStream::SkipTo(double time) {
  if (!m_hasStart) return;
  const int64_t target = FrameAt(time);
  if (target <= m_heard) return;
  // What the mixer holds comes before anything still here.
  m_dropQueued = true;
  int64_t at = m_handed;
  while (!m_pending.empty() && at < target) {
    std::vector<int16_t>& piece = m_pending.front();
    const int64_t frames = std::ssize(piece) / m_channels;
    if (at + frames <= target) {
      at += frames;
      m_pending.pop_front();
    } else {
      piece.erase(piece.begin(), piece.begin() + (target - at) * m_channels);
      at = target;
    }
  }
  // The mixer's whole queue goes, so a target inside it lands at its end: heard 100, handed 500
  // and target 300 leave both at 500.
  m_handed = m_heard = std::max(at, target);
  // A target past all that was appended takes the end along, so that the next piece is measured
  // from there.
  m_appended = std::max(m_appended, m_handed);
}

}  // namespace Engine

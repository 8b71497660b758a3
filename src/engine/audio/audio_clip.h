#pragma once

#include <span>
#include <vector>

#include "engine/scene/asset.h"

namespace Engine {

/// A sound in memory, in one or two channels.
class AudioClip final : public Asset {
 public:
  /// From a WAV or Ogg file, on any thread. Throws `FormatError` for one that is malformed, empty or too long.
  NATIVE static Ref<AudioClip> Decode(std::span<const uint8_t> file);
  /// From interleaved samples. Throws `InvalidArgument` when they make no sound.
  NATIVE AudioClip(std::vector<int16_t> samples, int channels, int frequency);

  PROPERTY int channels() const { return m_channels; }
  PROPERTY int frequency() const { return m_frequency; }
  /// Of one channel.
  PROPERTY int samples() const { return m_frames; }
  /// In seconds.
  PROPERTY float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }
  int64_t byteSize() const override { return int64_t{m_frames} * m_channels * sizeof(int16_t); }

 private:
  friend class Mixer;

  void Dismantle() override { std::exchange(m_data, {}); }

  std::vector<int16_t> m_data;  // until the mixer takes it, at the first play
  int m_channels;
  int m_frequency;
  int m_frames = 0;
};

}  // namespace Engine

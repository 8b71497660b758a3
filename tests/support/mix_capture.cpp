/*
 * Records the engine's mixed audio and makes sine tones to play into it. The constructor
 * subscribes to the mix, `Receive` appends each block, and `TakeLevels` empties the store into two
 * levels.
 */
#include "support/mix_capture.h"

#include <cmath>
#include <numbers>

#include "base/text/text.h"
#include "engine/audio/audio_listener.h"

using namespace Engine;

MixCapture::MixCapture() { AudioListener::mixed().AddListener({this, &MixCapture::Receive}); }

MixCapture::Levels MixCapture::TakeLevels() {
  const std::vector<float> samples = std::exchange(m_samples, {});
  const auto level = [&](size_t channel) {
    double sum = 0.0;
    for (size_t at = channel; at < samples.size(); at += 2) sum += samples[at] * samples[at];
    // `samples.size()` counts both channels, so twice the sum over it is one channel's mean
    // square: a full-scale sine gives sqrt(0.5), about 0.71.
    return samples.empty() ? 0.f : static_cast<float>(std::sqrt(2.0 * sum / samples.size()));
  };
  return {level(0), level(1)};
}

std::string ToneWav(float seconds, float hertz) {
  constexpr int kRate = 22050;
  const int count = static_cast<int>(seconds * kRate);
  const auto i16 = [](int value) { return std::string{static_cast<char>(value), static_cast<char>(value >> 8)}; };
  const auto i32 = [&](int value) { return i16(value) + i16(value >> 16); };

  // Sizes count two bytes a sample: half a second is 11025 samples, 22050 data bytes and 22086 in
  // the RIFF field.
  std::string file = "RIFF" + i32(36 + 2 * count) + "WAVEfmt " + i32(16) + i16(1) + i16(1) + i32(kRate) +
                     i32(2 * kRate) + i16(2) + i16(16) + "data" + i32(2 * count);
  for (int i = 0; i < count; ++i) {
    file += i16(static_cast<int>(16384 * std::sin(2 * std::numbers::pi * hertz * i / kRate)));
  }
  return file;
}

Ref<AudioClip> ToneClip(float seconds, float hertz) {
  return AudioClip::Decode(Text::AsBytes(ToneWav(seconds, hertz)));
}

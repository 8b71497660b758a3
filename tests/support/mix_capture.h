#pragma once

#include "engine/audio/audio_clip.h"

/// Keeps what a `TestEngine` plays while it exists.
class MixCapture final : public Object {
 public:
  /// Root mean squares; a full-scale sine in one channel gives about 0.7.
  struct Levels {
    float left = 0.f;
    float right = 0.f;

    float both() const { return left + right; }
  };

  MixCapture();

  /// Interleaved stereo.
  const std::vector<float>& samples() const { return m_samples; }
  /// Of what was mixed since the last call, which is then forgotten. A change takes one frame to fade in.
  Levels TakeLevels();

 private:
  void Receive(std::span<const float> mix) { m_samples.insert(m_samples.end(), mix.begin(), mix.end()); }

  std::vector<float> m_samples;
};

/// A WAV file of a mono sine at half scale.
std::string ToneWav(float seconds, float hertz = 440.f);
Ref<Engine::AudioClip> ToneClip(float seconds, float hertz = 440.f);

#pragma once

#include <AL/alc.h>

#include <span>
#include <vector>

namespace Engine {

/// An open OpenAL device whose context is current: the sound card, or else one that mixes into memory, so that sounds
/// run their course all the same.
class AudioDevice {
 public:
  explicit AudioDevice(bool wantsCard);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { Close(); }

  bool isOpen() const { return m_context != nullptr; }
  /// Mixes that much more, as interleaved stereo. Empty for a card, which keeps its own time.
  std::span<const float> Advance(float seconds);

 private:
  bool Adopt(ALCdevice* device, const ALCint* attributes);
  void Close();

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  bool m_mixesToMemory = false;
  double m_framesDue = 0.0;
  std::vector<float> m_mix;
};

}  // namespace Engine

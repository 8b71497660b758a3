#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace Engine {

class AudioDevice;

/// Gives the playing sources their voices. The device is opened for the first sound.
class Mixer {
 public:
  static Mixer& Instance();

  void Play(AudioSource& source);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;

  /// Once a frame, after everything has moved.
  void Update();
  void Shutdown();

  float volume = 1.f;
  std::vector<Ref<AudioListener>> listeners;
  Event<void(std::span<const float>)> mixed;

 private:
  struct Voice {
    Ref<AudioSource> source;
    unsigned id;
    /// A voice starts with the frame's update, so that what is set just after `Play` holds from the first sample.
    bool started = false;
  };

  Mixer();

  bool MakeRoom(int priority);
  unsigned BufferOf(AudioClip& clip);
  void Tune(const Voice& voice) const;
  template <class F>
  void RetireVoices(F isOver);
  void FreeBuffersOfGoneClips();

  std::unique_ptr<AudioDevice> m_device;
  std::vector<Voice> m_voices;
  /// Kept here, since a clip may be dropped on any thread.
  std::unordered_map<Weak<AudioClip>, unsigned> m_buffers;
};

}  // namespace Engine

#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/internal/audio_stream.h"

namespace Engine {

class AudioDevice;

/// Gives the playing sources their voices. The device is opened for the first sound.
class Mixer {
 public:
  static Mixer& Instance();

  /// From `startTime` seconds into the clip.
  void Play(AudioSource& source, float startTime);
  void PlayStream(AudioSource& source, const Ref<AudioStream>& stream);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  /// Seconds into what it plays; for a stream, seconds heard since its first piece.
  float TimeOf(const AudioSource& source) const;
  /// A clip's voice only.
  void Seek(const AudioSource& source, float seconds);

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
    float startTime = 0.f;
    /// For a stream, none for a clip.
    Ref<AudioStream> stream;
    /// A stream's buffers in the voice's queue, oldest first, with their frames. A few at a time, and a clip's voice
    /// has none: a vector costs nothing until a stream queues.
    std::vector<std::pair<unsigned, int64_t>> queued;
  };

  Mixer();

  bool MakeRoom(int priority);
  /// A voice for the source, or none when there is no sound or no room.
  unsigned OpenVoice(AudioSource& source);
  Voice* VoiceOf(const AudioSource& source);
  const Voice* VoiceOf(const AudioSource& source) const;
  /// Gives a stream's voice what its stream was handed, and plays or holds it.
  void Feed(Voice& voice);
  /// Tells a stream how far its voice has got.
  static void Hear(Voice& voice);
  static int64_t QueuedFrames(const Voice& voice);
  void ReleaseBuffers(Voice& voice);
  void Spare(unsigned buffer);
  unsigned BufferOf(AudioClip& clip);
  void Tune(const Voice& voice) const;
  template <class F>
  void RetireVoices(F isOver);
  void FreeBuffersOfGoneClips();

  std::unique_ptr<AudioDevice> m_device;
  std::vector<Voice> m_voices;
  /// Kept here, since a clip may be dropped on any thread.
  std::unordered_map<Weak<AudioClip>, unsigned> m_buffers;
  /// Streams' buffers that are free again.
  std::vector<unsigned> m_spareBuffers;
};

}  // namespace Engine

#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioStream;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

/// A named output that scripts may give a source. The mixer has no groups of its own: it plays every source the same
/// way, whichever group it names.
class AudioMixerGroup final : public Asset {
 public:
  AudioMixerGroup() = default;
};

/// Plays a clip from its node's place. It stops when it or its node is switched off. Changes are heard from the end of
/// the frame, and playback follows real time, not the time scale.
class AudioSource final : public Component {
 public:
  /// From `time`, which then goes back to 0. Does nothing without a clip, or while it is switched off.
  void Play();
  void Stop();
  PROPERTY bool isPlaying() const;

  /// Setting another one stops the sound.
  PROPERTY const Ref<AudioClip>& clip() const { return m_clip; }
  void set_clip(const Ref<AudioClip>& clip);
  /// 0 to 1.
  PROPERTY float volume() const { return m_volume; }
  void set_volume(float volume);
  /// Seconds into the clip. While it plays, setting it jumps there; otherwise the next `Play` starts there. Kept
  /// within the clip.
  PROPERTY float time() const;
  void set_time(float seconds);
  /// -1 is all left, 1 all right. It pans what is not placed in space, so it fades out as `spatialBlend` nears 1.
  PROPERTY float panStereo() const { return m_panStereo; }
  void set_panStereo(float pan);

  /// Plays each time it is switched on.
  STORED bool playOnAwake = true;
  STORED bool loop = false;
  /// It plays on, unheard.
  STORED bool mute = false;
  STORED float pitch = 1.f;
  /// When too many sounds play, that with the highest number gives way.
  STORED int priority = 128;

  /// At 0 it sounds the same from everywhere; at 1 it is panned and faded by where the listener is.
  STORED float spatialBlend = 0.f;
  STORED AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  /// It fades between these two distances.
  STORED float minDistance = 1.f;
  STORED float maxDistance = 500.f;

  /// Stored only, for scripts that set them: the mixer has no groups, effects or reverb zones, so these change nothing
  /// that is heard.
  STORED Ref<AudioMixerGroup> outputAudioMixerGroup;
  STORED bool bypassEffects = false;
  STORED bool bypassListenerEffects = false;
  STORED bool bypassReverbZones = false;
  /// 0 to 1.1.
  STORED float reverbZoneMix = 1.f;

  /// Plays what `stream` is handed, in place of the clip, until `Stop`, `Play` or the source is switched off. `loop`
  /// does not apply. Does nothing while it is switched off.
  NATIVE void PlayStream(const Ref<AudioStream>& stream);

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  STORED Ref<AudioClip> m_clip;
  STORED float m_volume = 1.f;
  STORED float m_panStereo = 0.f;
  float m_startTime = 0.f;  // for the next Play
};

}  // namespace Engine

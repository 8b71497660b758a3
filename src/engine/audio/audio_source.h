#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

/// Plays a clip from its node's place. It stops when it or its node is switched off. Changes are heard from the end of
/// the frame, and playback follows real time, not the time scale.
class AudioSource final : public Component {
 public:
  /// From the start. Does nothing without a clip, or while it is switched off.
  void Play();
  void Stop();
  PROPERTY bool isPlaying() const;

  /// Setting another one stops the sound.
  PROPERTY const Ref<AudioClip>& clip() const { return m_clip; }
  void set_clip(const Ref<AudioClip>& clip);
  /// 0 to 1.
  PROPERTY float volume() const { return m_volume; }
  void set_volume(float volume);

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

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  STORED Ref<AudioClip> m_clip;
  STORED float m_volume = 1.f;
};

}  // namespace Engine

#pragma once

#include "base/delegate.h"

namespace Engine {
class AudioSource;
}

namespace Sound {

using SoundEndCallback = Delegate<void(const Any& param)>;

/// The state of one sound.
class SoundData final : public Object {
 public:
  /// Absent until the sound has loaded.
  PROPERTY const Ref<Engine::AudioSource>& AudioObject() const { return audioSource; }
  /// What is set before the sound has loaded waits for it. Until then -1 means the resource's own.
  PROPERTY float Pitch() const;
  void set_Pitch(float pitch);
  PROPERTY float Volume() const;
  void set_Volume(float volume);

  /// Takes the source on, and gives it the waiting values.
  NATIVE void Adopt(Engine::AudioSource& source);
  /// Also gives the source its own settings back, for its next user.
  void Reset();

  /// Called once, when the sound ends by its duration.
  SoundEndCallback SoundEndCallBack;
  Any CallBackParam;
  /// Seconds from the start. A negative one loops until the sound is released.
  float fDuration = 0.f;
  float fBeginTime = 0.f;
  bool bIsLoaded = false;
  bool bIsEnable = true;
  bool bMute = false;

 private:
  static constexpr float kUnset = -1.f;

  struct Settings {
    float volume;
    float pitch;
    bool loop;
    bool mute;
  };

  Ref<Engine::AudioSource> audioSource;
  Settings m_sourceOwn{};
  float rawPlayPitch = kUnset;
  float rawVolume = kUnset;
};

}  // namespace Sound

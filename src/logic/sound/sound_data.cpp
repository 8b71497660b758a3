/*
 * Holds a sound's settings with or without an audio source. Until one is adopted, pitch and volume
 * wait in the raw fields; afterwards they are read from and written to the source itself.
 */
#include "logic/sound/sound_data.h"

#include "engine/audio/audio_source.h"

namespace Sound {

float SoundData::Pitch() const { return audioSource ? audioSource->pitch : rawPlayPitch; }
void SoundData::set_Pitch(float pitch) { (audioSource ? audioSource->pitch : rawPlayPitch) = pitch; }

float SoundData::Volume() const { return audioSource ? audioSource->volume() : rawVolume; }

void SoundData::set_Volume(float volume) {
  if (audioSource) return audioSource->set_volume(volume);
  rawVolume = volume;
}

void SoundData::Adopt(Engine::AudioSource& source) {
  audioSource = &source;
  bIsLoaded = true;
  // Has to be read before the lines below change the source, or `Reset` would restore this sound's
  // values.
  m_sourceOwn = {source.volume(), source.pitch, source.loop, source.mute};
  source.loop = fDuration < 0.f;
  if (rawVolume != kUnset) source.set_volume(rawVolume);
  if (rawPlayPitch != kUnset) source.pitch = rawPlayPitch;
}

void SoundData::Reset() {
  // Clears the reference as it takes it, so a repeated reset does not touch the source again.
  if (const auto source = std::exchange(audioSource, nullptr)) {
    source->set_volume(m_sourceOwn.volume);
    source->pitch = m_sourceOwn.pitch;
    source->loop = m_sourceOwn.loop;
    source->mute = m_sourceOwn.mute;
  }
  SoundEndCallBack = nullptr;
  CallBackParam = nullptr;
  fDuration = fBeginTime = 0.f;
  rawPlayPitch = rawVolume = kUnset;
  bIsLoaded = bMute = false;
  bIsEnable = true;
}

}  // namespace Sound

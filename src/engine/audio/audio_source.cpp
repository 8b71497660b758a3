#include "engine/audio/audio_source.h"

#include "base/math/scalar.h"
#include "engine/audio/internal/mixer.h"

namespace Engine {

void AudioSource::Play() {
  if (m_clip && isActiveAndEnabled()) Mixer::Instance().Play(*this);
}

void AudioSource::Stop() { Mixer::Instance().Stop(*this); }

bool AudioSource::isPlaying() const { return isActiveAndEnabled() && Mixer::Instance().IsPlaying(*this); }

void AudioSource::set_clip(const Ref<AudioClip>& clip) {
  // The test keeps a template that is built on a worker away from the mixer.
  if (clip != m_clip && isActiveAndEnabled()) Stop();
  m_clip = clip;
}

void AudioSource::set_volume(float volume) { m_volume = Math::Clamp01(volume); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace Engine

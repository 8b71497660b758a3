#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"
#include "engine/audio/internal/mixer.h"

namespace Engine {

void AudioSource::Play() {
  const float start = std::exchange(m_startTime, 0.f);
  if (m_clip && isActiveAndEnabled()) Mixer::Instance().Play(*this, start);
}

void AudioSource::PlayStream(const Ref<AudioStream>& stream) {
  m_startTime = 0.f;
  if (stream && isActiveAndEnabled()) Mixer::Instance().PlayStream(*this, stream);
}

void AudioSource::Stop() {
  m_startTime = 0.f;
  Mixer::Instance().Stop(*this);
}

bool AudioSource::isPlaying() const { return isActiveAndEnabled() && Mixer::Instance().IsPlaying(*this); }

void AudioSource::set_clip(const Ref<AudioClip>& clip) {
  // The test keeps a template that is built on a worker away from the mixer.
  if (clip != m_clip && isActiveAndEnabled()) Stop();
  m_clip = clip;
}

void AudioSource::set_volume(float volume) { m_volume = Math::Clamp01(volume); }

float AudioSource::time() const {
  if (isPlaying()) return Mixer::Instance().TimeOf(*this);
  return m_startTime;
}

void AudioSource::set_time(float seconds) {
  // Just short of the end, so that a clip that does not loop still plays its last sample.
  const float length = m_clip ? m_clip->length() : 0.f;
  seconds = std::clamp(std::isnan(seconds) ? 0.f : seconds, 0.f, std::max(length - 1e-4f, 0.f));
  if (isPlaying()) {
    Mixer::Instance().Seek(*this, seconds);
  } else {
    m_startTime = seconds;
  }
}

void AudioSource::set_panStereo(float pan) { m_panStereo = std::clamp(std::isnan(pan) ? 0.f : pan, -1.f, 1.f); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace Engine

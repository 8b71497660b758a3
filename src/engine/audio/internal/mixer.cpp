#include "engine/audio/internal/mixer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "base/math/scalar.h"
#include "engine/audio/internal/audio_device.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

constexpr size_t kMaxVoices = 64;
constexpr float kLowestPitch = 0.001f;
constexpr float kHighestPitch = 8.f;

float Attenuation(const AudioSource& source, float distance) {
  if (distance <= source.minDistance) return 1.f;
  if (source.rolloffMode == AudioRolloffMode::Linear) {
    return 1.f - Math::InverseLerp(source.minDistance, source.maxDistance, distance);
  }
  return source.minDistance / std::min(distance, source.maxDistance);
}

bool HasEnded(ALuint voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

}  // namespace

Mixer::Mixer() = default;

Mixer& Mixer::Instance() {
  static auto* mixer = new Mixer;
  return *mixer;
}

template <class F>
void Mixer::RetireVoices(F isOver) {
  std::erase_if(m_voices, [&](const Voice& voice) {
    if (!isOver(voice)) return false;
    alDeleteSources(1, &voice.id);
    return true;
  });
}

void Mixer::Play(AudioSource& source) {
  const Log::Hold hold;
  Stop(source);
  if (!m_device) m_device = std::make_unique<AudioDevice>(!Application::isHeadless());
  if (!m_device->isOpen() || !MakeRoom(source.priority)) return;

  ALuint id = 0;
  alGenSources(1, &id);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferOf(*source.clip())));
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  m_voices.push_back({&source, id});
}

void Mixer::Stop(const AudioSource& source) {
  RetireVoices([&](const Voice& voice) { return voice.source == &source; });
}

bool Mixer::IsPlaying(const AudioSource& source) const {
  return std::ranges::any_of(m_voices, [&](const Voice& voice) { return voice.source == &source; });
}

// Among equals the oldest one-shot gives way, and a loop, which would not come back, only after those.
bool Mixer::MakeRoom(int priority) {
  if (m_voices.size() < kMaxVoices) return true;
  const auto rank = [](const Voice& voice) { return std::pair(voice.source->priority, !voice.source->loop); };
  const Ref<AudioSource> least = std::ranges::max_element(m_voices, {}, rank)->source;
  if (least->priority < priority) return false;
  Stop(*least);
  return true;
}

unsigned Mixer::BufferOf(AudioClip& clip) {
  const auto [entry, isNew] = m_buffers.try_emplace(&clip, 0);
  if (!isNew) return entry->second;
  const std::vector<int16_t> data = std::exchange(clip.m_data, {});
  alGenBuffers(1, &entry->second);
  alBufferData(entry->second, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
               data.empty() ? 0 : static_cast<ALsizei>(clip.byteSize()), clip.frequency());
  return entry->second;
}

void Mixer::Update() {
  if (!m_device || !m_device->isOpen()) return;
  RetireVoices([](const Voice& voice) { return !voice.source->clip(); });
  FreeBuffersOfGoneClips();

  alListenerf(AL_GAIN, volume);
  for (Voice& voice : m_voices) {
    Tune(voice);
    if (!std::exchange(voice.started, true)) alSourcePlay(voice.id);
  }
  const std::span<const float> mix = m_device->Advance(Time::unscaledDeltaTime());
  RetireVoices([](const Voice& voice) { return HasEnded(voice.id); });
  if (!mix.empty()) mixed.Invoke(mix);
}

void Mixer::Tune(const Voice& voice) const {
  const AudioSource& source = *voice.source;
  const float blend = Math::Clamp01(source.spatialBlend);
  float gain = source.mute ? 0.f : source.volume();
  Vector3 direction = Vector3::forward;
  if (blend > 0.f) {
    Vector3 offset = source.node().position();
    if (!listeners.empty()) {
      const Node& ears = listeners.back()->node();
      offset = ears.InverseTransformDirection(offset - ears.position());
    }
    gain *= Math::Lerp(1.f, Attenuation(source, offset.magnitude()), blend);
    direction = Vector3::Lerp(direction, offset.normalized(), blend);
  }

  alSourcef(voice.id, AL_GAIN, Math::Clamp01(gain));
  alSourcef(voice.id, AL_PITCH, std::clamp(source.pitch, kLowestPitch, kHighestPitch));
  alSourcei(voice.id, AL_LOOPING, source.loop);
  alSourcei(voice.id, AL_SOURCE_SPATIALIZE_SOFT, blend > 0.f ? AL_TRUE : AL_AUTO_SOFT);
  alSource3f(voice.id, AL_POSITION, direction.x, direction.y, -direction.z);  // OpenAL is right-handed
}

void Mixer::FreeBuffersOfGoneClips() {
  std::erase_if(m_buffers, [](const auto& entry) {
    if (!entry.first) alDeleteBuffers(1, &entry.second);
    return !entry.first;
  });
}

void Mixer::Shutdown() {
  RetireVoices([](const Voice&) { return true; });
  for (const auto& [clip, buffer] : std::exchange(m_buffers, {})) alDeleteBuffers(1, &buffer);
  m_device.reset();
  volume = 1.f;
}

}  // namespace Engine

/*
 * Plays sources through OpenAL, one voice for each playing source. Starting a sound only prepares
 * its voice; the frame's update then tunes every voice, starts or feeds it, advances a device that
 * mixes to memory, and retires the clips that have ended. A clip's samples move into one buffer
 * that all its voices share, while a stream's pieces pass through a queue of reused buffers.
 * OpenAL refuses to delete or refill a buffer that a voice still uses, so voices must let go of
 * their buffers first.
 */
#include "engine/audio/internal/mixer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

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
/// What a stream's voice is given ahead of what it plays, as a share of a second.
constexpr int kStreamLeadPerSecond = 5;
constexpr size_t kMostSpareBuffers = 32;

/// Where a sound that is not placed in space comes from, by its pan.
Vector3 PannedDirection(float pan) {
  // Pan 0 gives (0, 0, 1), straight ahead; 1 gives the right, (1, 0, 0); 0.5 lies at 45 degrees
  // between them.
  const float angle = pan * std::numbers::pi_v<float> / 2.f;
  return {std::sin(angle), 0.f, std::cos(angle)};
}

float Attenuation(const AudioSource& source, float distance) {
  if (distance <= source.minDistance) return 1.f;
  if (source.rolloffMode == AudioRolloffMode::Linear) {
    return 1.f - Math::InverseLerp(source.minDistance, source.maxDistance, distance);
  }
  // With a minimum of 1 and a maximum of 500, a distance of 4 gives 0.25. Beyond the maximum the
  // gain stays at 1/500 and does not reach 0.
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
  // Never deleted, so no destructor runs at exit; `Shutdown` is what closes the device.
  static auto* mixer = new Mixer;
  return *mixer;
}

template <class F>
void Mixer::RetireVoices(F isOver) {
  std::erase_if(m_voices, [&](Voice& voice) {
    if (!isOver(voice)) return false;
    // Deleting the voice detaches its queue, which must happen before the buffers are reused or
    // deleted. A clip's voice has no queue, so the clip's shared buffer stays.
    alDeleteSources(1, &voice.id);
    ReleaseBuffers(voice);
    return true;
  });
}

void Mixer::ReleaseBuffers(Voice& voice) {
  for (const auto& [buffer, frames] : voice.queued) Spare(buffer);
  voice.queued.clear();
}

void Mixer::Spare(unsigned buffer) {
  if (m_spareBuffers.size() < kMostSpareBuffers) {
    m_spareBuffers.push_back(buffer);
  } else {
    alDeleteBuffers(1, &buffer);
  }
}

unsigned Mixer::OpenVoice(AudioSource& source) {
  const Log::Hold hold;
  // Keeps a source to one voice, and frees its old place before room is sought for the new one.
  Stop(source);
  if (!m_device) m_device = std::make_unique<AudioDevice>(!Application::isHeadless());
  if (!m_device->isOpen() || !MakeRoom(source.priority)) return 0;
  ALuint id = 0;
  alGenSources(1, &id);
  // Positions are taken relative to the listener, so `Tune` hands over offsets already turned into
  // the listener's space.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  return id;
}

void Mixer::Play(AudioSource& source, float startTime) {
  const unsigned id = OpenVoice(source);
  if (id == 0) return;
  alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferOf(*source.clip())));
  // Held until the voice starts, with the frame's update.
  if (startTime > 0.f) alSourcef(id, AL_SEC_OFFSET, startTime);
  m_voices.push_back({&source, id, false, startTime});
}

void Mixer::PlayStream(AudioSource& source, const Ref<AudioStream>& stream) {
  const unsigned id = OpenVoice(source);
  if (id != 0) m_voices.push_back({.source = &source, .id = id, .stream = stream});
}

void Mixer::Stop(const AudioSource& source) {
  RetireVoices([&](const Voice& voice) { return voice.source == &source; });
}

bool Mixer::IsPlaying(const AudioSource& source) const { return VoiceOf(source) != nullptr; }

Mixer::Voice* Mixer::VoiceOf(const AudioSource& source) {
  const auto found = std::ranges::find_if(m_voices, [&](const Voice& voice) { return voice.source == &source; });
  return found == m_voices.end() ? nullptr : &*found;
}

const Mixer::Voice* Mixer::VoiceOf(const AudioSource& source) const {
  return const_cast<Mixer*>(this)->VoiceOf(source);
}

float Mixer::TimeOf(const AudioSource& source) const {
  const Voice* voice = VoiceOf(source);
  if (!voice) return 0.f;
  if (voice->stream) return static_cast<float>(voice->stream->m_heard) / static_cast<float>(voice->stream->frequency());
  // The voice has no running offset yet, so the time it will start from is reported.
  if (!voice->started) return voice->startTime;
  ALfloat seconds = 0.f;
  alGetSourcef(voice->id, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void Mixer::Seek(const AudioSource& source, float seconds) {
  Voice* voice = VoiceOf(source);
  if (!voice || voice->stream) return;
  // Kept as well as set on the voice, because `TimeOf` reads it until the voice starts.
  voice->startTime = seconds;
  alSourcef(voice->id, AL_SEC_OFFSET, seconds);
}

// Among equals the oldest one-shot gives way, and a loop or a stream, which would not come back, only after those.
bool Mixer::MakeRoom(int priority) {
  if (m_voices.size() < kMaxVoices) return true;
  const auto rank = [](const Voice& voice) {
    return std::pair(voice.source->priority, !voice.source->loop && !voice.stream);
  };
  // The first of the highest ranks is the oldest, as voices are appended. Of a loop at 128, a
  // one-shot at 128 and a one-shot at 64, the one-shot at 128 goes. The reference keeps the source
  // alive while `Stop` removes the voice that held it.
  const Ref<AudioSource> least = std::ranges::max_element(m_voices, {}, rank)->source;
  // A newcomer of equal priority gets the place; one with a higher number is turned away.
  if (least->priority < priority) return false;
  Stop(*least);
  return true;
}

unsigned Mixer::BufferOf(AudioClip& clip) {
  const auto [entry, isNew] = m_buffers.try_emplace(&clip, 0);
  if (!isNew) return entry->second;
  // OpenAL copies the data, so the clip's own samples are freed on return. The size below still
  // holds, since the clip counts its frames apart from the vector. An empty vector must pass 0,
  // because `byteSize` would still claim the old length.
  const std::vector<int16_t> data = std::exchange(clip.m_data, {});
  alGenBuffers(1, &entry->second);
  alBufferData(entry->second, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
               data.empty() ? 0 : static_cast<ALsizei>(clip.byteSize()), clip.frequency());
  return entry->second;
}

void Mixer::Update() {
  if (!m_device || !m_device->isOpen()) return;
  // Comes before the buffers are freed: a voice still attached to a gone clip's buffer would keep
  // it from being deleted.
  RetireVoices([](const Voice& voice) { return !voice.stream && !voice.source->clip(); });
  FreeBuffersOfGoneClips();

  alListenerf(AL_GAIN, volume);
  for (Voice& voice : m_voices) {
    // Tuned before it starts, so that gain, pitch and place hold from the first sample.
    Tune(voice);
    if (voice.stream) {
      Feed(voice);
    } else if (!std::exchange(voice.started, true)) {
      alSourcePlay(voice.id);
    }
  }
  // A device that mixes to memory moves only here, so what was heard and which voices have ended
  // are read afterwards.
  const std::span<const float> mix = m_device->Advance(Time::unscaledDeltaTime());
  for (Voice& voice : m_voices) {
    if (voice.stream) Hear(voice);
  }
  // A stream that runs dry waits for more.
  RetireVoices([](const Voice& voice) { return !voice.stream && HasEnded(voice.id); });
  // Comes last, when the loops over the voices are done, so a handler may start or stop sounds.
  if (!mix.empty()) mixed.Invoke(mix);
}

void Mixer::Feed(Voice& voice) {
  AudioStream& stream = *voice.stream;
  if (std::exchange(stream.m_dropQueued, false)) {
    // A playing voice does not accept a change of buffer. Stopped, it takes buffer 0, which
    // empties its queue, and only then are the buffers free for reuse.
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, 0);
    ReleaseBuffers(voice);
  }
  ALint processed = 0;
  alGetSourcei(voice.id, AL_BUFFERS_PROCESSED, &processed);
  // OpenAL hands back played buffers oldest first, the order of `voice.queued`, so both lists lose
  // the same entry.
  for (; processed > 0 && !voice.queued.empty(); --processed) {
    ALuint buffer = voice.queued.front().first;
    alSourceUnqueueBuffers(voice.id, 1, &buffer);
    voice.queued.erase(voice.queued.begin());
    Spare(buffer);
  }

  int64_t queued = QueuedFrames(voice);
  const ALenum format = stream.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // Whole pieces are queued until a fifth of a second is reached. At 44100 Hz that is 8820 frames,
  // so pieces of 4096 go in three at a time, 12288 in all. The rest stays pending, where `EndAt`
  // can still cut it.
  while (!stream.m_pending.empty() && queued < stream.frequency() / kStreamLeadPerSecond) {
    const std::vector<int16_t> piece = std::move(stream.m_pending.front());
    stream.m_pending.pop_front();
    ALuint buffer = 0;
    if (m_spareBuffers.empty()) {
      alGenBuffers(1, &buffer);
    } else {
      buffer = m_spareBuffers.back();
      m_spareBuffers.pop_back();
    }
    alBufferData(buffer, format, piece.data(), static_cast<ALsizei>(piece.size() * sizeof(int16_t)),
                 stream.frequency());
    alSourceQueueBuffers(voice.id, 1, &buffer);
    const int64_t frames = std::ssize(piece) / stream.channels();
    voice.queued.push_back({buffer, frames});
    queued += frames;
    stream.m_handed += frames;
  }

  ALint state = AL_INITIAL;
  alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
  if (stream.paused) {
    // Covers a new voice, one that was paused and one that ran dry. The last has its played
    // buffers unqueued above, so it goes on with the new ones and does not repeat the old.
    if (state == AL_PLAYING) alSourcePause(voice.id);
  } else if (state != AL_PLAYING && !voice.queued.empty()) {
    alSourcePlay(voice.id);
  }
  voice.started = true;
}

int64_t Mixer::QueuedFrames(const Voice& voice) {
  return std::accumulate(voice.queued.begin(), voice.queued.end(), int64_t{0},
                         [](int64_t sum, const auto& entry) { return sum + entry.second; });
}

void Mixer::Hear(Voice& voice) {
  AudioStream& stream = *voice.stream;
  ALint state = AL_INITIAL;
  alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
  int64_t unheard = QueuedFrames(voice);
  // A voice that ran dry has played all it held; the offset of one that stopped says nothing.
  if (state == AL_PLAYING || state == AL_PAUSED) {
    ALint offset = 0;
    alGetSourcei(voice.id, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the queue. With 12288 frames handed over and queued, an
    // offset of 5000 leaves 7288 unheard, so 5000 are heard.
    unheard -= std::min<int64_t>(offset, unheard);
  } else if (state == AL_STOPPED) {
    unheard = 0;
  }
  // Never goes back, so the time that a stream reports does not either.
  stream.m_heard = std::max(stream.m_heard, stream.m_handed - unheard);
}

void Mixer::Tune(const Voice& voice) const {
  const AudioSource& source = *voice.source;
  const float blend = Math::Clamp01(source.spatialBlend);
  float gain = source.mute ? 0.f : source.volume();
  Vector3 direction = PannedDirection(source.panStereo());
  if (blend > 0.f) {
    Vector3 offset = source.node().position();
    if (!listeners.empty()) {
      const Node& ears = listeners.back()->node();
      // Turns the offset into the listener's own axes. Without a listener it stays the source's
      // position, as seen from the origin.
      offset = ears.InverseTransformDirection(offset - ears.position());
    }
    // Distance counts only as far as the blend: an attenuation of 0.2 at a blend of 0.5 scales the
    // gain by 0.6.
    gain *= Math::Lerp(1.f, Attenuation(source, offset.magnitude()), blend);
    direction = Vector3::Lerp(direction, offset.normalized(), blend);
  }

  alSourcef(voice.id, AL_GAIN, Math::Clamp01(gain));
  // A pitch of 0 or less becomes the lowest one, so the sound creeps forward.
  alSourcef(voice.id, AL_PITCH, std::clamp(source.pitch, kLowestPitch, kHighestPitch));
  // A looping voice reports no buffers as processed, so a stream's queue would never be given
  // back.
  alSourcei(voice.id, AL_LOOPING, source.loop && !voice.stream);
  // Both channels of a stereo sound move to the side it is panned to.
  const float pan = source.panStereo() * (1.f - blend);
  const float side = pan < 0.f ? std::numbers::pi_v<float> / 2.f : -std::numbers::pi_v<float> / 2.f;
  // The angles are in radians and grow to the left. In degrees, pan 0 gives 30 and -30, 0.5 gives
  // -30 and -60, and 1 puts both channels at -90, all right.
  const ALfloat angles[2] = {Math::Lerp(std::numbers::pi_v<float> / 6.f, side, std::abs(pan)),
                             Math::Lerp(-std::numbers::pi_v<float> / 6.f, side, std::abs(pan))};
  alSourcefv(voice.id, AL_STEREO_ANGLES, angles);
  // Left to itself, OpenAL Soft places only mono sounds by position, so a stereo sound needs this
  // forced once it has a place in space.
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
  // Voices go first, which detaches the clips' buffers and moves streams' buffers to the spares
  // deleted next. The device goes last, as each deletion needs its context; the next sound opens a
  // new one.
  RetireVoices([](const Voice&) { return true; });
  alDeleteBuffers(static_cast<ALsizei>(m_spareBuffers.size()), m_spareBuffers.data());
  m_spareBuffers.clear();
  for (const auto& [clip, buffer] : std::exchange(m_buffers, {})) alDeleteBuffers(1, &buffer);
  m_device.reset();
  volume = 1.f;
}

}  // namespace Engine

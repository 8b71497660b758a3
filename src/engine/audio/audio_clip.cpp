/*
 * Decodes a WAV or Ogg file held in memory into interleaved 16-bit samples and wraps them in a
 * clip. Decoding checks the first four bytes, lets libsndfile read the span through callbacks,
 * refuses channel counts and rates that cannot be played, and only then reads the samples, as
 * floats and in pieces. The constructor makes its own checks, since it can also be called with
 * ready samples.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "base/error.h"
#include "base/text/text.h"

namespace Engine {

namespace {

/// A quarter of an hour of stereo.
constexpr size_t kMaxSamples = 80'000'000;
constexpr int kMaxFrequency = 384'000;

bool IsPlayable(int channels, int frequency) {
  return (channels == 1 || channels == 2) && frequency > 0 && frequency <= kMaxFrequency;
}

/// Bytes that libsndfile reads as a file.
class MemoryFile {
 public:
  using Sound = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

  explicit MemoryFile(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  Sound Open(SF_INFO& info) {
    static SF_VIRTUAL_IO calls{[](void* self) -> sf_count_t { return std::ssize(Self(self).m_bytes); },
                               [](sf_count_t offset, int from, void* self) { return Self(self).Seek(offset, from); },
                               [](void* to, sf_count_t count, void* self) { return Self(self).Read(to, count); },
                               nullptr, [](void* self) { return Self(self).m_position; }};
    // Opening writes the library's global error state.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    // The library keeps `this` for its callbacks, so this object must stay in place and outlive
    // the returned sound.
    Sound sound(sf_open_virtual(&calls, SFM_READ, &info, this), sf_close);
    if (!sound) throw FormatError("The sound is malformed: {}", sf_strerror(nullptr));
    return sound;
  }

 private:
  static MemoryFile& Self(void* self) { return *static_cast<MemoryFile*>(self); }

  sf_count_t Seek(sf_count_t offset, int from) {
    const sf_count_t size = std::ssize(m_bytes);
    const sf_count_t origin = from == SEEK_SET ? 0 : from == SEEK_CUR ? m_position : size;
    // The position stays between 0 and the size: at 90 of 100 bytes, a step of 50 from there is
    // cut to 10.
    return m_position = origin + std::clamp(offset, -origin, size - origin);
  }

  sf_count_t Read(void* to, sf_count_t count) {
    count = std::clamp<sf_count_t>(count, 0, std::ssize(m_bytes) - m_position);
    std::copy_n(m_bytes.begin() + m_position, count, static_cast<uint8_t*>(to));
    m_position += count;
    return count;
  }

  std::span<const uint8_t> m_bytes;
  sf_count_t m_position = 0;
};

/// The library's own conversion wraps round where a lossy file overshoots.
int16_t ToSample(float value) {
  // 1.0 would become 32768, one more than fits, and is held at 32767. NaN passes through a clamp,
  // so it is sorted out first.
  return std::isnan(value) ? 0 : static_cast<int16_t>(std::clamp(value * 32768.f, -32768.f, 32767.f));
}

/// Piece by piece, so that a header's claim allocates nothing.
std::vector<int16_t> ReadSamples(SNDFILE* sound) {
  std::vector<int16_t> samples;
  float piece[4096];
  // The library wants a count that is a multiple of the channels. 4096 is one for mono and stereo,
  // so the channels must be checked before this runs.
  for (sf_count_t count; (count = sf_read_float(sound, piece, std::size(piece))) > 0;) {
    if (samples.size() + count > kMaxSamples) throw FormatError("The sound is too long.");
    samples.resize(samples.size() + count);
    std::transform(piece, piece + count, samples.end() - count, ToSample);
  }
  // A read of 0 means either the end or a failure; the error state tells them apart.
  if (sf_error(sound) != SF_ERR_NO_ERROR) throw FormatError("The sound is malformed: {}", sf_strerror(sound));
  samples.shrink_to_fit();
  return samples;
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::span<const uint8_t> file) {
  const std::string_view text = Text::AsText(file);
  if (!text.starts_with("RIFF") && !text.starts_with("OggS")) throw FormatError("The sound is neither WAV nor Ogg.");

  MemoryFile memory(file);
  SF_INFO info{};
  const MemoryFile::Sound sound = memory.Open(info);
  if (!IsPlayable(info.channels, info.samplerate)) {
    throw FormatError("A sound of {} channels at {} Hz cannot be played.", info.channels, info.samplerate);
  }
  std::vector<int16_t> samples = ReadSamples(sound.get());
  // A single sample of a stereo sound is not a whole frame, so it counts as empty too.
  if (std::ssize(samples) < info.channels) throw FormatError("The sound is empty.");
  return New<AudioClip>(std::move(samples), info.channels, info.samplerate);
}

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : m_data(std::move(samples)), m_channels(channels), m_frequency(frequency) {
  // Frames stay 0 when the channels or frequency are refused, so the next test covers that as well
  // as missing samples. Five stereo samples give 2 frames; the odd one is not counted.
  if (IsPlayable(channels, frequency)) m_frames = static_cast<int>(std::min(m_data.size(), kMaxSamples) / channels);
  if (m_frames == 0) throw InvalidArgument("A sound needs samples, one or two channels, and a frequency.");
}

}  // namespace Engine

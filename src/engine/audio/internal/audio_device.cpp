#include "engine/audio/internal/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

constexpr float kLongestAdvance = 1.f;

// clang-format off
constexpr ALCint kMemoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY, AudioListener::MixFrequency, 0};
// clang-format on

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

/// Sets the handler of the ALSA library's errors, if the sound library has loaded it; none is its own default.
void HandleAlsaErrors(AlsaErrorHandler handler) {
  void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
  dlclose(alsa);
}

/// The sound libraries print what they try while they look for a card, which fills the terminal of a machine without
/// one; the warning below says it once.
ALCdevice* OpenCard() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);  // a level that the user set stays
  HandleAlsaErrors(&SilentAlsaErrors);
  ALCdevice* const device = alcOpenDevice(nullptr);
  HandleAlsaErrors(nullptr);
  return device;
}

}  // namespace

AudioDevice::AudioDevice(bool wantsCard) {
  if (wantsCard && Adopt(OpenCard(), nullptr)) return;
  if (wantsCard) Log::Warning("There is no sound card; the game runs on in silence.");
  m_mixesToMemory = Adopt(alcLoopbackOpenDeviceSOFT(nullptr), kMemoryFormat);
}

bool AudioDevice::Adopt(ALCdevice* device, const ALCint* attributes) {
  m_device = device;
  if (m_device) m_context = alcCreateContext(m_device, attributes);
  if (!m_context) return Close(), false;
  alcMakeContextCurrent(m_context);
  alDistanceModel(AL_NONE);  // the mixer works out each source's gain itself
  return true;
}

void AudioDevice::Close() {
  if (m_context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(std::exchange(m_context, nullptr));
  }
  if (m_device) alcCloseDevice(std::exchange(m_device, nullptr));
}

std::span<const float> AudioDevice::Advance(float seconds) {
  if (!m_mixesToMemory) return {};
  m_framesDue += std::min(seconds, kLongestAdvance) * AudioListener::MixFrequency;
  const int frames = static_cast<int>(m_framesDue);
  m_framesDue -= frames;
  m_mix.resize(2 * frames);
  if (frames > 0) alcRenderSamplesSOFT(m_device, m_mix.data(), frames);
  return m_mix;
}

}  // namespace Engine

/*
 * Passes the listener's calls on to the one mixer, whose list holds the enabled listeners in the
 * order they were switched on, so that its last entry is the newest.
 */
#include "engine/audio/audio_listener.h"

#include "base/math/scalar.h"
#include "engine/audio/internal/mixer.h"

namespace Engine {

float AudioListener::volume() { return Mixer::Instance().volume; }
void AudioListener::set_volume(float volume) { Mixer::Instance().volume = Math::Clamp01(volume); }

Event<void(std::span<const float>)>& AudioListener::mixed() { return Mixer::Instance().mixed; }

void AudioListener::OnEnable() { Mixer::Instance().listeners.emplace_back(this); }
void AudioListener::OnDisable() { std::erase(Mixer::Instance().listeners, this); }

}  // namespace Engine

#pragma once

#include <span>

#include "base/event.h"
#include "engine/scene/component.h"

namespace Engine {

/// The ears. Of several, the one that was switched on last hears; with none, sounds are heard from the origin.
class AudioListener final : public Component {
 public:
  static constexpr int MixFrequency = 44100;

  /// Of everything, 0 to 1.
  PROPERTY static float volume();
  static void set_volume(float volume);

  /// Each frame's sound as interleaved stereo, when it goes to no sound card: in a headless run, or for want of one.
  /// Nothing comes before the first sound is played.
  NATIVE static Event<void(std::span<const float>)>& mixed();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine

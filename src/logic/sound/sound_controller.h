#pragma once

#include "core/core_singleton.h"
#include "logic/model/running_list.h"
#include "logic/sound/sound_object.h"

namespace Sound {

class SoundPool final : public Object, public ModelObjectPoll<SoundObject> {};

/// Plays pooled sounds. One that has ended is reused two updates later, so keep a `Lease` on it.
class SoundController final : public CoreSingleton<SoundController> {
 public:
  using Node = Engine::Node;

  /// Registers `Update`.
  void Init();
  void Update();

  /// Loads and plays a resource. A negative duration loops until the sound is released.
  Ref<SoundObject> PlaySound(const std::string& name, const Vector3& vPos, float duration,
                             const SoundEndCallback& callback, const Any& callbackParam, bool bCanPool);
  /// Plays a node's own audio source. Afterwards the node is left switched off, as a root.
  Ref<SoundObject> PlaySound(Node& go, float duration, const SoundEndCallback& callback, const Any& callbackParam);
  /// Ends it without its callback.
  void ReleaseSound(const Ref<SoundObject>& sound);

  PROPERTY bool MuteAllSound() const { return m_MuteAllSound; }
  void set_MuteAllSound(bool mute);
  /// While this is off, sounds that are played by name stay silent.
  PROPERTY bool IsLoadEnable() const { return m_IsLoadEnable; }
  void set_IsLoadEnable(bool enable) { m_IsLoadEnable = enable; }

  PROPERTY SoundPool& Pool() const { return *m_SoundPool; }
  /// Frees spare list capacity. The idle sounds stay.
  void ClearPool();

  /// The parent of all sounds.
  Ref<Node> GetSoundRoot();
  Ref<SoundObject> GetSoundNode(const std::string& name, const SoundEndCallback& callback, const Any& callbackParam,
                                bool bCanPool);
  Ref<Node> GetSoundGameObject(const std::string& name);

 private:
  RunningList<SoundObject> m_SoundList;
  const Ref<SoundPool> m_SoundPool = New<SoundPool>();
  Ref<Node> s_SoundRoot;
  bool m_MuteAllSound = false;
  bool m_IsLoadEnable = true;
};

}  // namespace Sound

using Sound::SoundController;

/*
 * Hands out pooled sounds, starts them and keeps them in a running list that the registered update
 * advances. Both ways of playing fetch and fill a sound, start it under the common root, place it
 * and list it; one loads a resource by name, the other attaches a node that exists already. The
 * update retires sounds that no longer run.
 */
#include "logic/sound/sound_controller.h"

#include "core/logic_base_global.h"
#include "engine/scene/node.h"
#include "logic/model/game_object_pool.h"

using Engine::Node;

namespace Sound {

void SoundController::Init() { LogicBaseGlobal::RegisterUpdate({this, &SoundController::Update}, "SoundController"); }

void SoundController::Update() {
  // Comes before the sweep, so a sound retired below is not recycled before the next update.
  m_SoundList.RecycleRetired(*m_SoundPool);
  for (size_t i = 0; i < m_SoundList.size(); ++i) {
    const Ref<SoundObject> sound = m_SoundList.At(i);
    if (sound->IsRunning()) {
      sound->Update();
    } else {
      m_SoundList.Retire(sound);
    }
  }
}

Ref<SoundObject> SoundController::PlaySound(const std::string& name, const Vector3& vPos, float duration,
                                            const SoundEndCallback& callback, const Any& callbackParam, bool bCanPool) {
  const Ref<SoundObject> sound = GetSoundNode(name, callback, callbackParam, bCanPool);
  // Set before the load starts, because adopting the source and judging a late start both read the
  // duration.
  sound->set_Duration(duration);
  sound->InitSound(GetSoundRoot(), true);
  // Needs the render root, which `InitSound` provides.
  sound->set_Position(vPos);
  m_SoundList.Add(sound);
  return sound;
}

Ref<SoundObject> SoundController::PlaySound(Node& go, float duration, const SoundEndCallback& callback,
                                            const Any& callbackParam) {
  const Ref<SoundObject> sound = GetSoundNode(go.name(), callback, callbackParam, false);
  sound->set_Duration(duration);
  sound->InitSound(GetSoundRoot(), false);
  // The root takes the node's position before the node is attached and hung under it.
  sound->set_Position(go.position());
  sound->SetAttachGameObject(&go);
  m_SoundList.Add(sound);
  return sound;
}

void SoundController::ReleaseSound(const Ref<SoundObject>& sound) {
  if (sound) sound->Release();
}

void SoundController::set_MuteAllSound(bool mute) {
  m_MuteAllSound = mute;
  // `RefreshMute` reads the flag back from this controller, so the flag is stored first.
  for (size_t i = 0; i < m_SoundList.size(); ++i) m_SoundList.At(i)->RefreshMute();
}

void SoundController::ClearPool() { m_SoundList.TrimExcess(); }

Ref<Node> SoundController::GetSoundRoot() {
  if (!s_SoundRoot) {
    s_SoundRoot = New<Node>("SoundNodeRoot");
    s_SoundRoot->MarkPersistent();
  }
  return s_SoundRoot;
}

Ref<SoundObject> SoundController::GetSoundNode(const std::string& name, const SoundEndCallback& callback,
                                               const Any& callbackParam, bool bCanPool) {
  const Ref<SoundObject> sound = m_SoundPool->GetNode();
  sound->Data().Reset();  // a script may have set something through a sound that it kept too long
  sound->Data().SoundEndCallBack = callback;
  sound->Data().CallBackParam = callbackParam;
  sound->set_Name(name);
  sound->MData().set_bCanPool(bCanPool);
  return sound;
}

Ref<Node> SoundController::GetSoundGameObject(const std::string& name) {
  const Ref<Node> node = GameObjectPool::Instance().GetGameObject(SoundObject::kNodeType);
  node->set_name(name);
  node->SetActive(true);
  return node;
}

}  // namespace Sound

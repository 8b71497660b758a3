/*
 * Runs one sound from its start to its release. `InitSound` provides the render root and starts
 * the clock, and attaching a body adopts and plays its audio source, whenever that happens. The
 * update compares the age with the duration, and at the end the source stops, the callback runs
 * and the release resets the data for the next use.
 */
#include "logic/sound/sound_object.h"

#include "core/log/log_system.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/sound/sound_controller.h"
#include "logic/utility/physics_util.h"

using Engine::AudioSource;
using Engine::Node;

namespace Sound {
namespace {

constexpr float kLatestStart = 1.f;

}  // namespace

void SoundObject::InitSound(const Ref<Node>& root, bool isLoad) {
  // A sound that still has its root from an earlier run uses it again.
  if (!m_RenderObject) m_RenderObject = SoundController::Instance().GetSoundGameObject(Name());
  if (root) m_RenderObject->SetParent(root);
  m_RenderObject->set_name(Name());
  m_RenderObject->SetActive(true);
  m_soundData->fBeginTime = Engine::Time::time();
  // `OnLoadSuccess` expects a running sound, so the state is set before the load starts.
  SetState(ModelObjectState::Running);
  if (isLoad && SoundController::Instance().IsLoadEnable()) LoadModel(Name());
}

void SoundObject::Update() {
  ModelObject::Update();
  // The state is asked after the base update, which may have changed it. With a duration of 2 and
  // a start at 10, the sound ends on the first update later than 12.
  if (IsRunning() && Duration() >= 0.f && Age() > Duration()) End();
}

void SoundObject::End() {
  if (const auto& source = m_soundData->AudioObject()) source->Stop();
  // A callback that throws has been cleared, so the next update still gets to the release.
  std::exchange(m_soundData->SoundEndCallBack, nullptr).TryInvoke(Any(m_soundData->CallBackParam));
  // Comes after the callback, since it resets the data. If the callback has released the sound
  // itself, this does nothing.
  Release();
}

void SoundObject::Release() {
  if (!IsRunning()) return;
  ModelObject::Release();
  if (m_RenderObject) m_RenderObject->SetActive(false);
  m_soundData->Reset();
}

void SoundObject::Destory() {
  if (m_RenderObject) m_RenderObject->SetParent(nullptr);
  GiveBackRenderRoot(kNodeType);
  m_soundData->Reset();
  ModelObject::Destory();
}

Vector3 SoundObject::Position() const { return m_RenderObject->position(); }
void SoundObject::set_Position(const Vector3& position) { m_RenderObject->set_position(position); }

void SoundObject::set_Duration(float seconds) {
  m_soundData->fDuration = seconds;
  // A source that is adopted later gets the same rule from `Adopt`.
  if (const auto& source = m_soundData->AudioObject()) source->loop = seconds < 0.f;
}

void SoundObject::set_Enable(bool enable) {
  // Without a root, only the flag changes.
  if (std::exchange(m_soundData->bIsEnable, enable) != enable && m_RenderObject) m_RenderObject->SetActive(enable);
}

void SoundObject::set_Mute(bool mute) {
  m_soundData->bMute = mute;
  RefreshMute();
}

void SoundObject::RefreshMute() {
  if (const auto& source = m_soundData->AudioObject())
    source->mute = Mute() || SoundController::Instance().MuteAllSound();
}

Ref<Node> SoundObject::OnChangeRes(const Ref<Object>& resObj) {
  const auto clip = Cast<Engine::AudioClip>(resObj);
  // A node serves as the body itself, and anything else gives nothing. A clip gets a new node with
  // a source to play it.
  if (!clip) return Cast<Node>(resObj);
  const auto body = New<Node>(clip->name());
  body->MarkPersistent();
  body->AddComponent<AudioSource>()->set_clip(clip);
  return body;
}

bool SoundObject::OnLoadSuccess(const Ref<Object>& resObj) {
  CheckArrival(resObj && IsRunning());
  const Ref<Node> body = OnChangeRes(resObj);
  if (!body) {
    OnLoadError(Name(), resObj, "the resource is not a sound");
    return false;
  }
  AttachLoadedBody(body);
  AnnounceBody();
  return true;
}

void SoundObject::OnLoadError(const std::string& strFileName, const Any& attachObject,
                              const std::string& strErrorInfo) {
  Engine::Log::Error(fmt::format("soundObject加载失败{} 原因:= {}", strFileName, strErrorInfo));
  ModelObject::OnLoadError(strFileName, attachObject, strErrorInfo);
}

void SoundObject::SetAttachGameObject(const Ref<Node>& obj) {
  LogSystem::Assert(!m_MainBody, "Repet load sound.");
  ModelObject::SetAttachGameObject(obj);
  if (!m_MainBody) return;
  if (const auto source = m_MainBody->GetComponent<AudioSource>()) {
    m_soundData->Adopt(*source);
    source->Play();
  }
  // Follows `Adopt`, which has noted the source's own mute setting before this overrides it.
  RefreshMute();

  LogSystem::Assert(m_RenderObject != nullptr, "Load sound resource.");
  if (!m_RenderObject) return;
  // A one-shot attached at an age of 0.8 is enabled, while one at 1.2 is switched off and runs out
  // its time in silence. A loop that arrives late is left as it is.
  if (const bool inTime = Age() <= kLatestStart; inTime || Duration() >= 0.f) set_Enable(inTime);
  HangBodyUnderRoot(Vector3::zero);
  PhysicsUtil::SetLayerRecursively(m_MainBody, m_RenderObject->layer());
}

float SoundObject::Age() const { return Engine::Time::time() - m_soundData->fBeginTime; }

}  // namespace Sound

#pragma once

#include "logic/model/model_object.h"
#include "logic/sound/sound_data.h"

namespace Sound {

/// A sound whose resource is a clip, or a node with an audio source. It ends on time whether or not that ever loads; a
/// one-shot that loads more than a second late stays silent.
class SoundObject final : public ModelObject {
 public:
  static constexpr std::string_view kNodeType = "SoundObject";

  /// Starts its clock under `root`. With `isLoad`, its name is the resource to load.
  void InitSound(const Ref<Engine::Node>& root, bool isLoad);
  void Update() override;
  /// Stops it, calls the end callback and releases it.
  void End();
  void Release() override;
  void Destory() override;

  PROPERTY SoundData& Data() const { return *m_soundData; }
  PROPERTY Vector3 Position() const;
  void set_Position(const Vector3& position);
  PROPERTY float Duration() const { return m_soundData->fDuration; }
  void set_Duration(float seconds);
  /// Whether its render root is active.
  PROPERTY bool Enable() const { return m_soundData->bIsEnable; }
  void set_Enable(bool enable);
  PROPERTY bool Mute() const { return m_soundData->bMute; }
  void set_Mute(bool mute);
  /// Applies its own flag and the controller's.
  void RefreshMute();

  /// The body for a resource; nothing when it is neither a clip nor a node.
  Ref<Engine::Node> OnChangeRes(const Ref<Object>& resObj);
  bool OnLoadSuccess(const Ref<Object>& resObj) override;
  void OnLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo) override;
  void SetAttachGameObject(const Ref<Engine::Node>& obj) override;

 private:
  float Age() const;

  const Ref<SoundData> m_soundData = New<SoundData>();
};

}  // namespace Sound

using Sound::SoundObject;

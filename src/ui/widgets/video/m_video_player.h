#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/video/video_player.h"
#include "ui/widgets/camera/pooled_render_texture.h"
#include "ui/widgets/graphic/m_image.h"

namespace UI::MUI {

/// Plays a video in the UI through the engine's video player on the widget's node, which decodes into a render texture
/// sized to the widget's rectangle; the audio source beside it can carry the sound. The skin names the video: its url
/// is resolved to a file by the skin's bundle and becomes `videoUrl`, and nothing is loaded from the bundle. A skin
/// that climbs out of the data folder, or resolves to nothing, fails the load with no url set; one whose file is
/// missing sets the url and still fails.
///
/// Raises `ItemIndexChange` each time the video is prepared and `ValueChange` at each loop point, to its own listeners
/// only. The texture is handled as a model view's: taken at creation and on `TryRefreshRenderTexture`, given back once
/// on `Dispose` or destruction. Without the player or the audio source, their properties are script errors.
class MVideoPlayer : public MRawImage {
 public:
  MVideoPlayer() : MRawImage(UiTypeEnmu::videoplayer) { SetCanBeQuickFound(true); }

  /// Set in the template, else the player on the widget's own node.
  PROPERTY virtual Ref<Engine::VideoPlayer> uVideoPlayer() const { return m_uVideoPlayer.Lock(); }
  virtual void set_uVideoPlayer(const Ref<Engine::VideoPlayer>& value);
  /// Writing holds the given texture as it is, and gives the pooled one back; nothing is attached.
  PROPERTY virtual Ref<Engine::RenderTexture> renderTexture() const { return m_renderTexture.texture(); }
  virtual void set_renderTexture(const Ref<Engine::RenderTexture>& value);
  virtual void Play();
  virtual void Stop();
  /// Replaces a texture whose size is not the rectangle's, takes one when there is none, and makes it the raw image's
  /// texture and the player's target.
  virtual void TryRefreshRenderTexture();
  /// Raises `ItemIndexChange`; the player's prepared event calls it.
  virtual void OnFrameEnd();
  virtual void OnVideoPlayerLoopPointReached(const Ref<Engine::VideoPlayer>& source);
  /// Raises `ValueChange`.
  virtual void OnLoopEnd();

  // ----- The video player's settings

  PROPERTY virtual Engine::VideoSource source() const { return Player().source(); }
  virtual void set_source(Engine::VideoSource value) { Player().set_source(value); }
  /// 0 clip, 1 url.
  PROPERTY virtual int sourceNum() const { return static_cast<int>(source()); }
  virtual void set_sourceNum(int value);
  PROPERTY virtual Ref<Engine::VideoClip> videoClip() const { return Player().clip(); }
  virtual void set_videoClip(const Ref<Engine::VideoClip>& value) { Player().set_clip(value); }
  /// A local path, or a file, http or https url; any other scheme is refused with an error in the log.
  PROPERTY virtual std::string videoUrl() const { return Player().url(); }
  virtual void set_videoUrl(const std::string& value);
  PROPERTY virtual bool videoPlayOnAwake() const { return Player().playOnAwake; }
  virtual void set_videoPlayOnAwake(bool value) { Player().playOnAwake = value; }
  PROPERTY virtual std::optional<std::string> videoPlayOnAwakeStr() const {
    return ConvertBoolToStr(videoPlayOnAwake());
  }
  virtual void set_videoPlayOnAwakeStr(const std::optional<std::string>& value) {
    set_videoPlayOnAwake(ConvertStrToBool(value));
  }
  PROPERTY virtual bool waitForFirstFrame() const { return Player().waitForFirstFrame; }
  virtual void set_waitForFirstFrame(bool value) { Player().waitForFirstFrame = value; }
  PROPERTY virtual std::optional<std::string> waitForFirstFrameStr() const {
    return ConvertBoolToStr(waitForFirstFrame());
  }
  virtual void set_waitForFirstFrameStr(const std::optional<std::string>& value) {
    set_waitForFirstFrame(ConvertStrToBool(value));
  }
  PROPERTY virtual bool videoIsLooping() const { return Player().isLooping(); }
  virtual void set_videoIsLooping(bool value) { Player().set_isLooping(value); }
  /// The spelling is the scripts'.
  PROPERTY virtual std::optional<std::string> dideoIsLoopingStr() const { return ConvertBoolToStr(videoIsLooping()); }
  virtual void set_dideoIsLoopingStr(const std::optional<std::string>& value) {
    set_videoIsLooping(ConvertStrToBool(value));
  }
  PROPERTY virtual float playbackSpeed() const { return Player().playbackSpeed(); }
  virtual void set_playbackSpeed(float value) { Player().set_playbackSpeed(value); }
  PROPERTY virtual Engine::VideoRenderMode renderMode() const { return Player().renderMode(); }
  virtual void set_renderMode(Engine::VideoRenderMode value) { Player().set_renderMode(value); }
  /// 0 camera far plane, 1 camera near plane, 2 render texture, 3 pictures only.
  PROPERTY virtual int renderModeNum() const { return static_cast<int>(renderMode()); }
  virtual void set_renderModeNum(int value);
  PROPERTY virtual Ref<Engine::Camera> targetCamera() const { return Player().targetCamera(); }
  virtual void set_targetCamera(const Ref<Engine::Camera>& value) { Player().set_targetCamera(value); }
  PROPERTY virtual float targetCameraAlpha() const { return Player().targetCameraAlpha(); }
  virtual void set_targetCameraAlpha(float value) { Player().set_targetCameraAlpha(value); }
  PROPERTY virtual Engine::VideoAspectRatio aspectRatio() const { return Player().aspectRatio(); }
  virtual void set_aspectRatio(Engine::VideoAspectRatio value) { Player().set_aspectRatio(value); }
  /// 0 no scaling, 1 fit vertically, 2 fit horizontally, 3 fit inside, 4 fit outside, 5 stretch.
  PROPERTY virtual int aspectRatioNum() const { return static_cast<int>(aspectRatio()); }
  virtual void set_aspectRatioNum(int value);
  PROPERTY virtual Engine::VideoAudioOutputMode audioOutputMode() const { return Player().audioOutputMode(); }
  virtual void set_audioOutputMode(Engine::VideoAudioOutputMode value) { Player().set_audioOutputMode(value); }
  /// 0 none, 1 audio source.
  PROPERTY virtual int audioOutputModeNum() const { return static_cast<int>(audioOutputMode()); }
  virtual void set_audioOutputModeNum(int value);
  PROPERTY virtual uint16_t controlledAudioTrackCount() const { return Player().controlledAudioTrackCount(); }
  virtual void set_controlledAudioTrackCount(uint16_t value) { Player().set_controlledAudioTrackCount(value); }
  /// Throws for a track past `controlledAudioTrackCount`.
  virtual void SetTargetAudioSource(uint16_t trackIndex, const Ref<Engine::AudioSource>& source);

  // ----- The audio source's settings

  /// Set in the template, else the audio source on the widget's own node.
  PROPERTY Ref<Engine::AudioSource> uAudioSource() const { return m_uAudioSource.Lock(); }
  void set_uAudioSource(const Ref<Engine::AudioSource>& value) { m_uAudioSource = value; }
  PROPERTY virtual Ref<Engine::AudioClip> audioClip() const { return Audio().clip(); }
  virtual void set_audioClip(const Ref<Engine::AudioClip>& value) { Audio().set_clip(value); }
  PROPERTY virtual Ref<Engine::AudioMixerGroup> outputAudioMixerGroup() const { return Audio().outputAudioMixerGroup; }
  virtual void set_outputAudioMixerGroup(const Ref<Engine::AudioMixerGroup>& value) {
    Audio().outputAudioMixerGroup = value;
  }
  PROPERTY virtual bool mute() const { return Audio().mute; }
  virtual void set_mute(bool value) { Audio().mute = value; }
  PROPERTY virtual std::optional<std::string> muteStr() const { return ConvertBoolToStr(mute()); }
  virtual void set_muteStr(const std::optional<std::string>& value) { set_mute(ConvertStrToBool(value)); }
  PROPERTY virtual bool bypassEffects() const { return Audio().bypassEffects; }
  virtual void set_bypassEffects(bool value) { Audio().bypassEffects = value; }
  PROPERTY virtual std::optional<std::string> bypassEffectsStr() const { return ConvertBoolToStr(bypassEffects()); }
  virtual void set_bypassEffectsStr(const std::optional<std::string>& value) {
    set_bypassEffects(ConvertStrToBool(value));
  }
  PROPERTY virtual bool bypassListenerEffects() const { return Audio().bypassListenerEffects; }
  virtual void set_bypassListenerEffects(bool value) { Audio().bypassListenerEffects = value; }
  PROPERTY virtual std::optional<std::string> bypassListenerEffectsStr() const {
    return ConvertBoolToStr(bypassListenerEffects());
  }
  virtual void set_bypassListenerEffectsStr(const std::optional<std::string>& value) {
    set_bypassListenerEffects(ConvertStrToBool(value));
  }
  PROPERTY virtual bool bypassReverbZones() const { return Audio().bypassReverbZones; }
  virtual void set_bypassReverbZones(bool value) { Audio().bypassReverbZones = value; }
  PROPERTY virtual std::optional<std::string> bypassReverbZonesStr() const {
    return ConvertBoolToStr(bypassReverbZones());
  }
  virtual void set_bypassReverbZonesStr(const std::optional<std::string>& value) {
    set_bypassReverbZones(ConvertStrToBool(value));
  }
  PROPERTY virtual bool audioPlayOnAwake() const { return Audio().playOnAwake; }
  virtual void set_audioPlayOnAwake(bool value) { Audio().playOnAwake = value; }
  PROPERTY virtual std::optional<std::string> audioPlayOnAwakeStr() const {
    return ConvertBoolToStr(audioPlayOnAwake());
  }
  virtual void set_audioPlayOnAwakeStr(const std::optional<std::string>& value) {
    set_audioPlayOnAwake(ConvertStrToBool(value));
  }
  PROPERTY virtual bool audioLoop() const { return Audio().loop; }
  virtual void set_audioLoop(bool value) { Audio().loop = value; }
  PROPERTY virtual std::optional<std::string> audioLoopStr() const { return ConvertBoolToStr(audioLoop()); }
  virtual void set_audioLoopStr(const std::optional<std::string>& value) { set_audioLoop(ConvertStrToBool(value)); }
  PROPERTY virtual int audioPriority() const { return Audio().priority; }
  virtual void set_audioPriority(int value) { Audio().priority = value; }
  PROPERTY virtual float audioVolume() const { return Audio().volume(); }
  virtual void set_audioVolume(float value) { Audio().set_volume(value); }
  PROPERTY virtual float audioPitch() const { return Audio().pitch; }
  virtual void set_audioPitch(float value) { Audio().pitch = value; }
  PROPERTY virtual float panStereo() const { return Audio().panStereo(); }
  virtual void set_panStereo(float value) { Audio().set_panStereo(value); }
  PROPERTY virtual float spatialBlend() const { return Audio().spatialBlend; }
  virtual void set_spatialBlend(float value) { Audio().spatialBlend = value; }
  PROPERTY virtual float reverbZoneMix() const { return Audio().reverbZoneMix; }
  virtual void set_reverbZoneMix(float value) { Audio().reverbZoneMix = value; }

  /// Gives the texture back, then releases and destroys the widget's tree.
  void Dispose() override;
  /// Also stops listening to the player, until the widget is awoken again.
  void Release() override;

 protected:
  using MRawImage::MRawImage;

  /// The graphic's steps, then the first texture.
  void RunCreationHook() override;
  /// Finds the player and the audio source when they are missing, and listens to the player once.
  void OnAwake() override;
  /// Resolves the skin to a file and hands it to the player in place of loading it.
  void DoTryLoadSkin() override;
  /// The skin is never shown: the texture is the picture, so any show counts as applied.
  void RefreshShowSkinResData() override { set_loadedSkin(true); }
  void DropReferences() override;

 private:
  Engine::VideoPlayer& Player() const;
  Engine::AudioSource& Audio() const;
  void OnPrepared(const Ref<Engine::VideoPlayer>& source);
  void Listen();
  void StopListening();

  PooledRenderTexture m_renderTexture;
  STORED Weak<Engine::VideoPlayer> m_uVideoPlayer;
  STORED Weak<Engine::AudioSource> m_uAudioSource;
  /// The player whose events the widget hears now, if any.
  Weak<Engine::VideoPlayer> m_heard;
};

}  // namespace UI::MUI

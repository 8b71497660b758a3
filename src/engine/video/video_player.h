#pragma once

#include <memory>

#include "base/event.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera/camera.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"

namespace Engine {

class AudioStream;
class VideoDecoder;
struct VideoMessage;

/// Where the player finds its video.
enum class VideoSource { VideoClip = 0, Url = 1 };

/// Where the pictures go. The camera planes draw over the whole picture, at the far plane behind everything the camera
/// sees or at the near plane in front of it, faded by `targetCameraAlpha`. With `APIOnly` they only reach `texture`.
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, APIOnly = 3 };

/// How a picture of another shape fills the target. What it leaves uncovered is cleared to transparent black.
enum class VideoAspectRatio {
  NoScaling = 0,        ///< pixel for pixel, centred
  FitVertically = 1,    ///< the full height, centred
  FitHorizontally = 2,  ///< the full width, centred
  FitInside = 3,        ///< all of it, as large as fits
  FitOutside = 4,       ///< covers the target, cropped
  Stretch = 5           ///< to the target's shape
};

/// `AudioSource` plays the sound through the engine's mixer on the track's source, or on the player's own node's.
enum class VideoAudioOutputMode { None = 0, AudioSource = 1 };

/// Plays a video file, or one from http or https, into a render texture, onto a camera or into `texture`.
///
/// FFmpeg decodes on a thread of its own, a few frames ahead; the main thread takes the frames that are due in the
/// late update and draws them upright. Playback follows real time times `playbackSpeed`, not the time scale. Events
/// are raised on the main thread, from the late update. Errors (a broken file, a scheme other than file, http or
/// https, a video without frames) are logged and raised as `errorReceived`; the player then stops.
///
/// The first sound track is decoded on the same thread, along with the pictures, and streamed to the audio source a
/// few hundred milliseconds ahead. The sound follows the pictures' clock: its pitch follows `playbackSpeed` (up to 8,
/// past which it keeps up only by skipping), sound that falls behind the clock is skipped and sound that runs ahead is
/// held, so the two stay within a tenth of a second of each other, also over loop points and after a pause. While the
/// decoder is late with the sound, the clock waits for it. A source that is stopped by other means leaves the video
/// silent until it is played again from the start.
class VideoPlayer final : public Component {
 public:
  static constexpr int kLargestFrameSide = 4096;
  /// The longest side that a video's frames may have: a larger one is an error before anything is decoded. 0 gives
  /// the largest texture the device takes; it is never more than `kLargestFrameSide`. Read when a video opens.
  static inline int largestFrameSide = 0;

  /// Opens the video and decodes its first frame. `prepareCompleted` follows, once a frame is there.
  void Prepare();
  /// Prepares when needed, then plays. From the start again once a video that does not loop has ended.
  void Play();
  /// Keeps the frame in view, and holds the sound where it is.
  void Pause();
  /// Closes the video. The target keeps its last picture.
  void Stop();

  PROPERTY bool isPrepared() const { return m_isPrepared; }
  PROPERTY bool isPlaying() const { return m_isPlaying; }
  PROPERTY bool isPaused() const { return m_decoder && !m_isPlaying && !m_hasEnded; }

  PROPERTY VideoSource source() const { return m_source; }
  void set_source(VideoSource value);
  /// A path, or a file, http or https URL. Another one stops the player.
  PROPERTY const std::string& url() const { return m_url; }
  void set_url(const std::string& value);
  PROPERTY const Ref<VideoClip>& clip() const { return m_clip; }
  void set_clip(const Ref<VideoClip>& value);

  /// Plays once its node is first on, or on again, after the hooks that made it have all run: they may still set the
  /// URL and the target.
  STORED bool playOnAwake = true;
  /// Holds the clock at 0 until the first frame is there; otherwise frames that are late by then are passed over.
  STORED bool waitForFirstFrame = true;

  PROPERTY bool isLooping() const { return m_isLooping; }
  void set_isLooping(bool value);
  /// Not below 0. The sound's pitch follows it: it is set on the audio source.
  PROPERTY float playbackSpeed() const { return m_playbackSpeed; }
  void set_playbackSpeed(float value);

  PROPERTY VideoRenderMode renderMode() const { return m_renderMode; }
  void set_renderMode(VideoRenderMode value);
  PROPERTY const Ref<RenderTexture>& targetTexture() const { return m_targetTexture; }
  void set_targetTexture(const Ref<RenderTexture>& value) { m_targetTexture = value; }
  PROPERTY const Ref<Camera>& targetCamera() const { return m_targetCamera; }
  void set_targetCamera(const Ref<Camera>& value);
  /// 0 to 1.
  PROPERTY float targetCameraAlpha() const { return m_targetCameraAlpha; }
  void set_targetCameraAlpha(float value);
  PROPERTY VideoAspectRatio aspectRatio() const { return m_aspectRatio; }
  void set_aspectRatio(VideoAspectRatio value) { m_aspectRatio = value; }

  /// Read when the video opens.
  PROPERTY VideoAudioOutputMode audioOutputMode() const { return m_audioOutputMode; }
  void set_audioOutputMode(VideoAudioOutputMode value) { m_audioOutputMode = value; }
  /// Only the first track is played; the count is kept for scripts.
  PROPERTY uint16_t controlledAudioTrackCount() const { return m_controlledAudioTrackCount; }
  void set_controlledAudioTrackCount(uint16_t value) { m_controlledAudioTrackCount = value; }
  /// Throws for a track past `controlledAudioTrackCount`.
  void SetTargetAudioSource(uint16_t trackIndex, const Ref<AudioSource>& source);
  Ref<AudioSource> GetTargetAudioSource(uint16_t trackIndex) const;

  /// The latest frame, upright; none until the first.
  PROPERTY const Ref<Texture2D>& texture() const { return m_texture; }
  /// Seconds into the current pass.
  PROPERTY double time() const { return m_clock; }
  /// The frame in view, counted from 0 in each pass; -1 before the first.
  PROPERTY int64_t frame() const { return m_frame; }
  /// These four are 0 until the video is open.
  PROPERTY int64_t frameCount() const { return m_frameCount; }
  PROPERTY double length() const { return m_length; }
  PROPERTY float frameRate() const { return m_frameRate; }
  PROPERTY int width() const { return m_width; }
  PROPERTY int height() const { return m_height; }

  /// Once each time it is prepared, with the first frame in view.
  PROPERTY Event<void(const Ref<VideoPlayer>&)>& prepareCompleted() { return m_prepareCompleted; }
  /// At the end of each pass, whether it loops or not.
  PROPERTY Event<void(const Ref<VideoPlayer>&)>& loopPointReached() { return m_loopPointReached; }
  PROPERTY Event<void(const Ref<VideoPlayer>&, const std::string&)>& errorReceived() { return m_errorReceived; }

  VideoPlayer();
  ~VideoPlayer() override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }
  void DropReferences() override;
  void OnLateUpdate() override;

  std::string ChosenUrl() const;
  /// Handles what the decoder posted; false when a listener stopped or destroyed the player.
  bool HandleMessages();
  void HandleOpened(VideoMessage& message);
  VideoMessage& Front();
  size_t Pending() const;
  void PopFront() { ++m_inboxFront; }
  /// Drops the messages handled, all at once.
  void DropHandled();
  bool HandleFirstFrame(VideoMessage& message);
  bool ReachEnd(const VideoMessage& message);
  /// Takes the reason by value: stopping drops the message that holds it.
  bool Fail(std::string reason);
  /// Shows the frame, and hands its pixels back.
  void Present(VideoMessage& frame);
  void DrawIntoTarget();
  /// Puts the picture on the target camera, or takes it off.
  void UpdateCameraDraws(bool isOn);
  Rect CoveredArea(int targetWidth, int targetHeight) const;
  Ref<AudioSource> SoundOutput() const;
  /// Where the clock must wait while the decoder is late with the sound: the pictures wait for it, rather than the
  /// sound being skipped.
  double ClockLimit() const;
  /// Moves the sound that the decoder posted into the stream, ahead of the pictures it goes with, from the messages
  /// since `from`: those before were seen when they came.
  void TakeSound(size_t from);
  /// Starts, holds or skips the sound so that it follows the clock, and tells the decoder how much it holds.
  void KeepSoundInStep();
  void StartSound();
  void StopSound();

  STORED VideoSource m_source = VideoSource::Url;
  STORED std::string m_url;
  STORED Ref<VideoClip> m_clip;
  STORED bool m_isLooping = false;
  STORED float m_playbackSpeed = 1.f;
  STORED VideoRenderMode m_renderMode = VideoRenderMode::RenderTexture;
  STORED Ref<RenderTexture> m_targetTexture;
  STORED Ref<Camera> m_targetCamera;
  STORED float m_targetCameraAlpha = 1.f;
  STORED VideoAspectRatio m_aspectRatio = VideoAspectRatio::FitInside;
  STORED VideoAudioOutputMode m_audioOutputMode = VideoAudioOutputMode::AudioSource;
  STORED uint16_t m_controlledAudioTrackCount = 1;
  std::vector<Ref<AudioSource>> m_audioTargets;

  std::unique_ptr<VideoDecoder> m_decoder;
  /// What the decoder posted, oldest first: those from `m_inboxFront` on are not handled yet. A vector, so that a frame
  /// allocates nothing; taking a message from its front costs nothing either, since the handled ones are only
  /// dropped together, once a late update is done with them.
  std::vector<VideoMessage> m_inbox;
  size_t m_inboxFront = 0;
  /// Raised by every start and stop, so that a handler that called back into the player is noticed.
  int m_session = 0;
  bool m_playPending = false;
  bool m_isPrepared = false;
  bool m_isPlaying = false;
  bool m_hasEnded = false;
  double m_clock = 0.0;
  /// Where the current pass starts on the sound's timeline, which runs on over loop points.
  double m_passStart = 0.0;
  int64_t m_frame = -1;
  int64_t m_frameCount = 0;
  double m_length = 0.0;
  float m_frameRate = 0.f;
  int m_width = 0;
  int m_height = 0;
  /// The video's sound, from when it opens; none without sound or once its output is gone.
  Ref<AudioStream> m_sound;
  Ref<AudioSource> m_soundOutput;

  Ref<Texture2D> m_texture;
  Ref<Material> m_copy;
  Ref<Material> m_overlay;
  Ref<Camera> m_drawnCamera;
  VideoRenderMode m_drawnMode = VideoRenderMode::RenderTexture;
  Ref<CommandBuffer> m_cameraDraw;

  Event<void(const Ref<VideoPlayer>&)> m_prepareCompleted;
  Event<void(const Ref<VideoPlayer>&)> m_loopPointReached;
  Event<void(const Ref<VideoPlayer>&, const std::string&)> m_errorReceived;
};

}  // namespace Engine

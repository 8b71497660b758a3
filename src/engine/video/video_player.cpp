/*
 * Plays a video by polling a decoder thread from the late update and keeping its pictures and
 * sound to one clock. OnLateUpdate drives it: messages are drained into m_inbox, their sound goes
 * straight into a stream, the clock moves on, the newest due frame is shown, and the sound is then
 * corrected and its backlog reported. Pictures land in one texture, which is copied into a render
 * texture or drawn by a camera's command buffer. Listeners may stop or restart the player in the
 * middle of this, so Stop and Prepare change m_session, and the handlers compare it before they
 * touch the queue again.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <limits>
#include <span>

#include "base/error.h"
#include "engine/audio/internal/audio_stream.h"
#include "engine/platform/graphics_device.h"
#include "engine/platform/log.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/video/internal/video_decoder.h"

namespace Engine {
namespace {

using Kind = VideoMessage::Kind;

/// How far the sound may be from the pictures' clock before it is skipped or held.
constexpr double kSoundDrift = 0.1;

/// A square over all of clip space, white, with texture coordinates, for drawing on a camera's planes.
Mesh& ScreenQuad() {
  // Made on the first call and kept on the heap without being freed, so no mesh is destroyed among
  // the statics at exit.
  static auto& quad = *[] {
    auto* mesh = new Ref<Mesh>(New<Mesh>());
    (*mesh)->set_vertices({{-1.f, -1.f, 0.f}, {-1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, -1.f, 0.f}});
    (*mesh)->set_uv({{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
    (*mesh)->set_colors32(std::vector<Color32>(4, Color32(255, 255, 255, 255)));
    (*mesh)->set_triangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }();
  return *quad;
}

/// Just inside the plane, so that the depth test passes against everything, or against nothing.
float DepthFor(VideoRenderMode mode) { return mode == VideoRenderMode::CameraFarPlane ? 0.999f : -0.999f; }

// The far plane is drawn before the opaque geometry, so the scene covers it; the near plane comes
// after the transparent geometry and covers the scene. Any other mode falls into the near case, so
// check DrawsOnCamera first.
CameraEvent EventFor(VideoRenderMode mode) {
  return mode == VideoRenderMode::CameraFarPlane ? CameraEvent::BeforeForwardOpaque : CameraEvent::AfterForwardAlpha;
}

bool DrawsOnCamera(VideoRenderMode mode) {
  return mode == VideoRenderMode::CameraFarPlane || mode == VideoRenderMode::CameraNearPlane;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

// Defaulted here, where video_decoder.h is included, because deleting the decoder needs its
// complete type.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::set_source(VideoSource value) {
  if (value == m_source) return;
  Stop();
  m_source = value;
}

// A new URL stops playback only while the URL is the chosen source; otherwise it is just stored
// for later. set_clip mirrors this.
void VideoPlayer::set_url(const std::string& value) {
  if (value == m_url) return;
  if (m_source == VideoSource::Url) Stop();
  m_url = value;
}

void VideoPlayer::set_clip(const Ref<VideoClip>& value) {
  if (value == m_clip) return;
  if (m_source == VideoSource::VideoClip) Stop();
  m_clip = value;
}

void VideoPlayer::set_isLooping(bool value) {
  m_isLooping = value;
  if (m_decoder) m_decoder->set_loops(value);
}

// Negative speeds become 0, at which the clock stands still and KeepSoundInStep pauses the sound.
void VideoPlayer::set_playbackSpeed(float value) {
  m_playbackSpeed = std::max(value, 0.f);
  if (m_soundOutput) m_soundOutput->pitch = m_playbackSpeed;
}

void VideoPlayer::set_renderMode(VideoRenderMode value) {
  m_renderMode = value;
  UpdateCameraDraws(isActiveAndEnabled());
}

void VideoPlayer::set_targetCamera(const Ref<Camera>& value) {
  m_targetCamera = value;
  UpdateCameraDraws(isActiveAndEnabled());
}

void VideoPlayer::set_targetCameraAlpha(float value) {
  m_targetCameraAlpha = Math::Clamp01(value);
  if (m_overlay) m_overlay->SetColor("_Color", {1.f, 1.f, 1.f, m_targetCameraAlpha});
}

void VideoPlayer::SetTargetAudioSource(uint16_t trackIndex, const Ref<AudioSource>& source) {
  CheckIndex(trackIndex, m_controlledAudioTrackCount);
  if (m_audioTargets.size() <= trackIndex) m_audioTargets.resize(trackIndex + 1);
  m_audioTargets[trackIndex] = source;
}

// The target list grows only as targets are set, so an index that passes the check may still lie
// beyond its end; that gives null.
Ref<AudioSource> VideoPlayer::GetTargetAudioSource(uint16_t trackIndex) const {
  CheckIndex(trackIndex, m_controlledAudioTrackCount);
  return trackIndex < m_audioTargets.size() ? m_audioTargets[trackIndex] : nullptr;
}

std::string VideoPlayer::ChosenUrl() const {
  if (m_source == VideoSource::Url) return m_url;
  return m_clip ? m_clip->originalPath() : std::string();
}

void VideoPlayer::Prepare() {
  if (m_decoder) return;
  if (!isActiveAndEnabled()) return Log::Warning(fmt::format("The video player on \"{}\" is off.", node().name()));
  ++m_session;
  // What one drain may bring besides the frames held: the queue never grows in the middle of playing.
  m_inbox.reserve(VideoDecoder::kFramesAhead + VideoDecoder::kMostMessages);
  // A positive largestFrameSide can only lower the device's figure: against 4096, 1920 gives 1920
  // and 8192 gives 4096. Zero or less leaves 4096.
  const int largestSide = GraphicsDevice::LargestSide(kLargestFrameSide);
  m_decoder =
      std::make_unique<VideoDecoder>(ChosenUrl(), m_audioOutputMode != VideoAudioOutputMode::None, m_isLooping,
                                     largestFrameSide > 0 ? std::min(largestFrameSide, largestSide) : largestSide);
}

void VideoPlayer::Play() {
  // A finished video starts over with a new decoder, while a paused one keeps its decoder, since
  // Prepare returns early, and goes on from its clock.
  if (m_hasEnded) Stop();
  Prepare();
  if (!m_decoder) return;
  // The sound starts or goes on with the next late update.
  m_isPlaying = true;
}

void VideoPlayer::Pause() {
  if (!m_isPlaying) return;
  m_isPlaying = false;
  // Held from this frame's mix on, whenever in the frame this is called.
  if (m_sound) m_sound->paused = true;
}

// Clears the inbox, so no reference from Front() may be used after a call that can lead here. The
// texture stays, so the last picture remains visible on a camera until the player is disabled.
void VideoPlayer::Stop() {
  ++m_session;
  StopSound();
  m_decoder.reset();
  m_inbox.clear();
  m_inboxFront = 0;
  m_isPrepared = m_isPlaying = m_hasEnded = false;
  m_clock = m_passStart = 0.0;
  m_frame = -1;
  m_sound = nullptr;
}

void VideoPlayer::OnEnable() {
  m_playPending = true;
  UpdateCameraDraws(true);
}

void VideoPlayer::OnDisable() {
  Stop();
  UpdateCameraDraws(false);
}

// Clearing m_drawnCamera does not take the command buffer off that camera.
// UpdateCameraDraws(false) does, as in OnDisable, and it needs m_drawnCamera still set.
void VideoPlayer::DropReferences() {
  m_clip = nullptr;
  m_targetTexture = nullptr;
  m_targetCamera = nullptr;
  m_drawnCamera = nullptr;
  m_audioTargets.clear();
  m_soundOutput = nullptr;
  m_prepareCompleted.RemoveAllListeners();
  m_loopPointReached.RemoveAllListeners();
  m_errorReceived.RemoveAllListeners();
}

void VideoPlayer::OnLateUpdate() {
  const Ref<VideoPlayer> self(this);
  // The hooks that made the player have all run by now, and have set its URL, its target and this flag.
  if (std::exchange(m_playPending, false) && playOnAwake) Play();
  if (!m_decoder) return;
  // Messages below this index were left by earlier frames and have already lost their sound, so
  // TakeSound starts here.
  const size_t seen = m_inbox.size();
  m_decoder->Drain(m_inbox);
  TakeSound(seen);
  if (m_isPlaying && (m_isPrepared || !waitForFirstFrame)) {
    const double next = m_clock + Time::unscaledDeltaTime() * m_playbackSpeed;
    // The limit may lie behind the clock when sound is late, and the clock must not run back: at
    // 2.0 with a limit of 1.9 it stays at 2.0.
    m_clock = std::max(m_clock, std::min(next, ClockLimit()));
  }
  // The decoder takes what was drained for held until told how much is. Handling answers false only once a listener
  // or an error has stopped it, and a new one has drained nothing yet.
  if (HandleMessages()) KeepSoundInStep();
  // Also right after a stop, which leaves an empty inbox and a front of 0, so nothing is erased.
  DropHandled();
}

VideoMessage& VideoPlayer::Front() { return m_inbox[m_inboxFront]; }

size_t VideoPlayer::Pending() const { return m_inbox.size() - m_inboxFront; }

void VideoPlayer::DropHandled() {
  m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<ptrdiff_t>(m_inboxFront));
  m_inboxFront = 0;
}

// Returns false once the player was stopped on the way, and the caller must then leave the sound
// and decoder alone. With the clock at 0.10 and frames at 0.04, 0.08 and 0.12, the first becomes
// due, the second replaces it, the third ends the loop, and 0.08 is shown.
bool VideoPlayer::HandleMessages() {
  const int session = m_session;
  // While set, the front message is a frame that is due; a later one that is also due takes its place.
  bool hasDue = false;
  const auto presentDue = [&] {
    if (!std::exchange(hasDue, false)) return;
    Present(Front());
    PopFront();
  };
  // A due frame stays at the front, so the loop then looks at the message behind it and needs at
  // least two.
  while (Pending() > (hasDue ? 1u : 0u)) {
    const VideoMessage& next = m_inbox[m_inboxFront + (hasDue ? 1 : 0)];
    if (next.kind == Kind::Frame) {
      if (!m_isPrepared) {
        if (!HandleFirstFrame(Front())) return false;
        continue;
      }
      if (next.time > m_clock) break;
      if (hasDue) {
        // A skipped frame is not uploaded, but its buffer must still go back, or the decoder runs
        // out of room for pictures.
        m_decoder->Recycle(std::move(Front().pixels));
        PopFront();
      }
      hasDue = true;
      continue;
    }
    // Shows the waiting frame before any other message is handled, so the last picture of a pass
    // is up before its end is reported.
    presentDue();
    VideoMessage& message = Front();
    if (message.kind == Kind::Opened) {
      HandleOpened(message);
    } else if (message.kind == Kind::Error) {
      return Fail(message.error);
    } else if (message.kind == Kind::End) {
      // The end stays at the front until the clock reaches it, which gives the last frame its full
      // duration.
      if (!m_isPrepared || m_clock < message.endTime) break;
      if (!ReachEnd(message)) return false;
    }
    // No branch above pops a Sound message, so this loop relies on TakeSound having removed them
    // all; one left here would keep it spinning.
    if (session != m_session) return false;
  }
  presentDue();
  return true;
}

void VideoPlayer::HandleOpened(VideoMessage& message) {
  VideoFacts& facts = message.facts;
  m_width = facts.width;
  m_height = facts.height;
  m_frameRate = static_cast<float>(facts.frameRate);
  m_length = facts.length;
  m_frameCount = facts.frameCount;
  if (!facts.warning.empty()) Log::Warning(fmt::format("The video \"{}\": {}.", ChosenUrl(), facts.warning));
  PopFront();
}

bool VideoPlayer::HandleFirstFrame(VideoMessage& message) {
  const int session = m_session;
  Present(message);
  PopFront();
  m_isPrepared = true;
  m_clock = std::max(m_clock, 0.0);
  m_prepareCompleted.Invoke(Ref<VideoPlayer>(this));
  return session == m_session;
}

bool VideoPlayer::ReachEnd(const VideoMessage& message) {
  const int session = m_session;
  // Copied because the message is popped before the values are used, and a listener may clear the
  // inbox.
  const bool loops = message.loops;
  const double endTime = message.endTime;
  PopFront();
  if (loops) {
    // The overshoot carries into the next pass: with an end at 10.0 and the clock at 10.02, the
    // pass start grows by 10.0 and the clock becomes 0.02. Their sum is unchanged, so the sound's
    // timeline runs on without a jump.
    m_passStart += endTime;
    m_clock = std::max(m_clock - endTime, 0.0);
  } else {
    m_isPlaying = false;
    m_hasEnded = true;
    StopSound();
  }
  m_loopPointReached.Invoke(Ref<VideoPlayer>(this));
  return session == m_session;
}

// Takes the reason by value, since it comes from a message in the inbox that Stop clears. The URL
// is read before listeners can change it.
bool VideoPlayer::Fail(std::string reason) {
  const std::string url = ChosenUrl();
  Stop();
  Log::Error(fmt::format("The video \"{}\" cannot be played: {}.", url, reason));
  m_errorReceived.Invoke(Ref<VideoPlayer>(this), reason);
  return false;
}

void VideoPlayer::Present(VideoMessage& frame) {
  // Relies on HandleOpened having set the size. The first texture is also what lets
  // UpdateCameraDraws attach anything, hence the call below.
  if (!m_texture || m_texture->width() != m_width || m_texture->height() != m_height) {
    m_texture = New<Texture2D>(m_width, m_height);
    m_texture->set_wrapMode(TextureWrapMode::Clamp);
    m_texture->set_name("Video");
    if (m_copy) m_copy->set_mainTexture(m_texture);
    if (m_overlay) m_overlay->set_mainTexture(m_texture);
    UpdateCameraDraws(isActiveAndEnabled());
  }
  m_texture->SetRawPixels(frame.pixels);
  m_texture->Apply();
  m_frame = frame.index;
  // The buffer may be moved away only after the upload above has read it.
  m_decoder->Recycle(std::move(frame.pixels));
  if (m_renderMode == VideoRenderMode::RenderTexture) DrawIntoTarget();
}

void VideoPlayer::DrawIntoTarget() {
  if (!m_targetTexture) return;
  if (!m_copy) {
    m_copy = New<Material>(Shader::Find("Hidden/Copy"));
    m_copy->set_mainTexture(m_texture);
  }
  const Ref<RenderTexture> active = RenderTexture::active();
  RenderTexture::set_active(m_targetTexture);
  const Rect area = CoveredArea(m_targetTexture->width(), m_targetTexture->height());
  // The area is in shares of the target. Where it leaves a border, old contents would show there
  // without this clear.
  if (area.xMin() > 0.f || area.yMin() > 0.f || area.xMax() < 1.f || area.yMax() < 1.f) {
    Graphics::Clear(false, true, Color::clear);
  }
  Graphics::DrawQuad(*m_copy, 0, area, {0.f, 0.f, 1.f, 1.f});
  RenderTexture::set_active(active);
}

// A 1920x1080 video in a 1000x1000 target with FitInside scales by 0.5208, so it covers the full
// width and 0.5625 of the height, starting at 0.21875. FitOutside scales by 0.9259, giving a width
// share of 1.78 and a negative left edge that crops both sides. The lower bound of 1 on each size
// prevents division by zero.
Rect VideoPlayer::CoveredArea(int targetWidth, int targetHeight) const {
  const float width = static_cast<float>(std::max(targetWidth, 1));
  const float height = static_cast<float>(std::max(targetHeight, 1));
  const float videoWidth = static_cast<float>(std::max(m_width, 1));
  const float videoHeight = static_cast<float>(std::max(m_height, 1));
  float scaleX = 1.f;
  float scaleY = 1.f;
  switch (m_aspectRatio) {
    case VideoAspectRatio::NoScaling:
      break;
    case VideoAspectRatio::FitVertically:
      scaleX = scaleY = height / videoHeight;
      break;
    case VideoAspectRatio::FitHorizontally:
      scaleX = scaleY = width / videoWidth;
      break;
    case VideoAspectRatio::FitInside:
      scaleX = scaleY = std::min(width / videoWidth, height / videoHeight);
      break;
    case VideoAspectRatio::FitOutside:
      scaleX = scaleY = std::max(width / videoWidth, height / videoHeight);
      break;
    case VideoAspectRatio::Stretch:
      return {0.f, 0.f, 1.f, 1.f};
  }
  const float shareX = videoWidth * scaleX / width;
  const float shareY = videoHeight * scaleY / height;
  return {(1.f - shareX) * 0.5f, (1.f - shareY) * 0.5f, shareX, shareY};
}

void VideoPlayer::UpdateCameraDraws(bool isOn) {
  // Nothing is drawn before the first frame.
  const bool wanted = isOn && DrawsOnCamera(m_renderMode) && m_targetCamera && m_texture;
  // Detaches with the camera and mode it was attached with, as the setters have already
  // overwritten the current ones.
  if (m_drawnCamera && m_cameraDraw) m_drawnCamera->RemoveCommandBuffer(EventFor(m_drawnMode), *m_cameraDraw);
  m_drawnCamera = nullptr;
  if (!wanted) return;
  if (!m_overlay) {
    m_overlay = New<Material>(Shader::Find("UI/Default"));
    m_overlay->SetColor("_Color", {1.f, 1.f, 1.f, m_targetCameraAlpha});
    if (m_texture) m_overlay->set_mainTexture(m_texture);
  }
  if (!m_cameraDraw) m_cameraDraw = New<CommandBuffer>();
  m_cameraDraw->Clear();
  m_cameraDraw->name = "Video";
  // With identity matrices the quad's corners are clip coordinates, so the camera's own view does
  // not move it.
  m_cameraDraw->SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::identity);
  m_cameraDraw->DrawMesh(ScreenQuad(), Matrix4x4::Translate({0.f, 0.f, DepthFor(m_renderMode)}), *m_overlay);
  m_drawnCamera = m_targetCamera;
  m_drawnMode = m_renderMode;
  m_drawnCamera->AddCommandBuffer(EventFor(m_drawnMode), *m_cameraDraw);
}

Ref<AudioSource> VideoPlayer::SoundOutput() const {
  if (m_audioOutputMode == VideoAudioOutputMode::None) return nullptr;
  if (!m_audioTargets.empty() && m_audioTargets[0]) return m_audioTargets[0];
  return node().GetComponent<AudioSource>();
}

// Compacts the inbox in place from this index on: Opened, Sound, Frame, Sound becomes Opened,
// Frame. Sound need not wait its turn in the queue because the stream places it by its time.
// Without a stream it is dropped.
void VideoPlayer::TakeSound(size_t from) {
  size_t kept = from;
  for (VideoMessage& message : std::span(m_inbox).subspan(from)) {
    if (message.kind == Kind::Sound) {
      if (m_sound) m_sound->Append(message.time, std::move(message.sound));
      continue;
    }
    // The next pass's sound takes the place of what runs on past the pictures.
    if (message.kind == Kind::End && m_sound) m_sound->EndAt(message.time);
    // The sound after this message needs its stream before the message itself is handled.
    if (message.kind == Kind::Opened && message.facts.soundChannels > 0 && !m_sound) {
      m_sound = New<AudioStream>(message.facts.soundChannels, message.facts.soundFrequency);
    }
    if (&m_inbox[kept] != &message) m_inbox[kept] = std::move(message);
    ++kept;
  }
  m_inbox.erase(m_inbox.begin() + static_cast<ptrdiff_t>(kept), m_inbox.end());
}

// Keeps the pictures from running past the sound received so far. The stream's end is on the
// timeline of all passes, so the pass start is taken off: 12.4 with a start of 10.0 gives 2.4.
double VideoPlayer::ClockLimit() const {
  constexpr double kUnlimited = std::numeric_limits<double>::infinity();
  if (!m_sound || !m_soundOutput) return kUnlimited;
  int frames = 0;
  for (const VideoMessage& message : std::span(m_inbox).subspan(m_inboxFront)) {
    // The pass's sound has all come.
    if (message.kind == Kind::End) return kUnlimited;
    frames += message.kind == Kind::Frame ? 1 : 0;
  }
  // The decoder may wait for room for pictures, with all the pictures' packets it keeps read; then more sound comes
  // only as they are shown.
  if (frames >= VideoDecoder::kFramesAhead) return kUnlimited;
  return m_sound->endTime() - m_passStart;
}

void VideoPlayer::KeepSoundInStep() {
  if (m_sound && m_isPlaying && m_isPrepared && !m_soundOutput) StartSound();
  // Stopped from elsewhere: what comes next has nowhere to go.
  if (m_soundOutput && !m_soundOutput->isPlaying()) StopSound();
  if (m_sound && m_soundOutput) {
    // On the sound's timeline, with a pass start of 10.0 and the clock at 2.0, this is 12.0. Sound
    // heard at 11.85 skips to 12.0, sound at 12.15 is paused until the clock catches up, and
    // anything between 11.9 and 12.1 is left alone.
    const double clock = m_passStart + m_clock;
    const double heard = m_sound->heardTime();
    if (m_isPlaying && heard < clock - kSoundDrift) m_sound->SkipTo(clock);
    m_sound->paused = !m_isPlaying || m_playbackSpeed <= 0.f || heard > clock + kSoundDrift;
  }
  // The backlog counts one per channel set, while the decoder counts samples of all channels, so
  // 4800 in stereo is reported as 9600. Zero without a stream lets the decoder go on.
  m_decoder->set_soundHeld(m_sound ? m_sound->backlog() * m_sound->channels() : 0);
}

void VideoPlayer::StartSound() {
  m_soundOutput = SoundOutput();
  if (m_soundOutput) {
    m_soundOutput->pitch = m_playbackSpeed;
    m_soundOutput->PlayStream(m_sound);
  }
  if (!m_soundOutput || !m_soundOutput->isPlaying()) StopSound();
}

// Dropping the stream as well makes TakeSound discard later sound and lifts the clock's limit, so
// pictures go on silently. A new stream comes only with the next Opened message.
void VideoPlayer::StopSound() {
  if (m_soundOutput) m_soundOutput->Stop();
  m_soundOutput = nullptr;
  m_sound = nullptr;
}

}  // namespace Engine

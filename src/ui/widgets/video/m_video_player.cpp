/*
 * Drives an engine video player and audio source from a UI widget. The widget finds both
 * components on its node when it wakes, subscribes to the player's events and passes them on as UI
 * events. Loading a skin turns its name into a file path and hands that to the player as a url.
 * The player and the render texture are shared by most steps, so teardown has to unsubscribe and
 * detach the texture while the player can still be reached.
 */
#include "ui/widgets/video/m_video_player.h"

#include <fmt/format.h>

#include <string_view>

#include "base/text/text.h"
#include "core/io/disk.h"
#include "engine/platform/log.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/core/res/ui_res_bundle.h"
#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/framework/event/ui_evt_data.h"

namespace UI::MUI {

namespace {

/// A plain path, or a file, http or https url.
bool IsPlayable(std::string_view url) {
  // Text without "://" counts as a path and passes, the empty string included. Otherwise the part
  // before it is compared in lower case: "HTTPS" passes, while "ftp" or an empty scheme does not.
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return true;
  const std::string scheme = Text::ToLower(url.substr(0, schemeEnd));
  return scheme == "file" || scheme == "http" || scheme == "https";
}

// Turns a weak handle into a reference, or throws with the node's name. The local strong handle
// ends with the call, so callers use the reference at once and do not keep it.
template <class Control>
Control& Required(const Weak<Control>& control, const Engine::Node& node, const char* what) {
  const Ref<Control> found = control.Lock();
  if (!found) throw NullReference("{} has no {}", node.name(), what);
  return *found;
}

// Accepts 0 up to the number of the last enumerator, so it relies on the values running from 0
// without gaps. With APIOnly as last, numbered 3, a value of 3 converts, while 4 and -1 throw
// before any setting changes.
template <class Enum>
Enum EnumFrom(int value, Enum last, const char* what) {
  if (value < 0 || value > static_cast<int>(last)) throw InvalidArgument("{} {} is out of range", what, value);
  return static_cast<Enum>(value);
}

}  // namespace

Engine::VideoPlayer& MVideoPlayer::Player() const { return Required(m_uVideoPlayer, node(), "video player"); }
Engine::AudioSource& MVideoPlayer::Audio() const { return Required(m_uAudioSource, node(), "audio source"); }

void MVideoPlayer::RunCreationHook() {
  MRawImage::RunCreationHook();
  TryRefreshRenderTexture();
}

void MVideoPlayer::OnAwake() {
  MRawImage::OnAwake();
  if (!m_uVideoPlayer) m_uVideoPlayer = node().GetComponent<Engine::VideoPlayer>();
  if (!m_uAudioSource) m_uAudioSource = node().GetComponent<Engine::AudioSource>();
  // Comes after the lookup, because it subscribes to whichever player the widget holds at this
  // moment.
  Listen();
}

void MVideoPlayer::Listen() {
  const Ref<Engine::VideoPlayer> player = uVideoPlayer();
  // Waking again with the same player ends here, so no handler is added twice and no event is
  // raised double.
  if (player == m_heard.Lock()) return;
  StopListening();
  if (!player) return;
  player->prepareCompleted().AddListener({this, &MVideoPlayer::OnPrepared});
  player->loopPointReached().AddListener({this, &MVideoPlayer::OnVideoPlayerLoopPointReached});
  m_heard = player;
}

// Unsubscribes from the player that was actually heard, which may no longer be the one in
// m_uVideoPlayer. If that player is already gone, only the handle is cleared. Calling it again
// does nothing.
void MVideoPlayer::StopListening() {
  if (const Ref<Engine::VideoPlayer> heard = m_heard.Lock()) {
    heard->prepareCompleted().RemoveListener({this, &MVideoPlayer::OnPrepared});
    heard->loopPointReached().RemoveListener({this, &MVideoPlayer::OnVideoPlayerLoopPointReached});
  }
  m_heard = nullptr;
}

void MVideoPlayer::set_uVideoPlayer(const Ref<Engine::VideoPlayer>& value) {
  m_uVideoPlayer = value;
  // A player swapped on an awake widget is heard in place of the old one.
  if (m_heard) Listen();
}

// Every path ends in exactly one of SkinLoadError or SkinLoaded, which report the outcome of the
// load.
void MVideoPlayer::DoTryLoadSkin() {
  const Ref<UIRes::ResData>& held = skinResData();
  const Ref<UIRes::UIResBundle> bundle = held ? held->bundle() : nullptr;
  const std::string skin = uiSkin().value_or("");
  // Skins set part by part are not checked on the way in: one that could climb out of the data folder is refused.
  if (!UIRes::UIResMgr::IsSafePath(skin)) {
    Engine::Log::Error(fmt::format("{}: refused the video skin \"{}\"", node().name(), skin));
    return SkinLoadError();
  }
  // Without a bundle nothing can resolve the name, so the path stays empty and the load fails.
  const std::string path = bundle ? bundle->GetResFullPath(skin) : "";
  if (path.empty()) return SkinLoadError();
  // Checked first because set_videoUrl goes through Player(), which would throw instead of failing
  // the load.
  if (!uVideoPlayer()) {
    Engine::Log::Error(fmt::format("{} has no video player to play {}", node().name(), skin));
    return SkinLoadError();
  }
  set_videoUrl(path);
  if (!Disk::FileExists(path)) {
    Engine::Log::Error(fmt::format("{}: the video {} is not there", node().name(), path));
    return SkinLoadError();
  }
  SkinLoaded();
}

void MVideoPlayer::set_videoUrl(const std::string& value) {
  if (!IsPlayable(value)) {
    Engine::Log::Error(fmt::format("{}: a video plays from a file, http or https, not from {}", node().name(), value));
    return;
  }
  Player().set_url(value);
}

void MVideoPlayer::Play() { Player().Play(); }
void MVideoPlayer::Stop() { Player().Stop(); }

// Passes the player as a handle that may be empty, so a missing player does not throw here as it
// does in Player().
void MVideoPlayer::TryRefreshRenderTexture() { m_renderTexture.FitTo(rect(), *this, uVideoPlayer()); }

void MVideoPlayer::set_renderTexture(const Ref<Engine::RenderTexture>& value) {
  m_renderTexture.Hold(value, *this, uVideoPlayer());
}

void MVideoPlayer::OnPrepared(const Ref<Engine::VideoPlayer>& /*source*/) { OnFrameEnd(); }

void MVideoPlayer::OnFrameEnd() { DispatchEvent(UiEvent::UiEvtEnum::ItemIndexChange, false); }

void MVideoPlayer::OnVideoPlayerLoopPointReached(const Ref<Engine::VideoPlayer>& /*source*/) { OnLoopEnd(); }

void MVideoPlayer::OnLoopEnd() { DispatchEvent(UiEvent::UiEvtEnum::ValueChange, false); }

void MVideoPlayer::set_sourceNum(int value) { set_source(EnumFrom(value, Engine::VideoSource::Url, "sourceNum")); }

void MVideoPlayer::set_renderModeNum(int value) {
  set_renderMode(EnumFrom(value, Engine::VideoRenderMode::APIOnly, "renderModeNum"));
}

void MVideoPlayer::set_aspectRatioNum(int value) {
  set_aspectRatio(EnumFrom(value, Engine::VideoAspectRatio::Stretch, "aspectRatioNum"));
}

void MVideoPlayer::set_audioOutputModeNum(int value) {
  set_audioOutputMode(EnumFrom(value, Engine::VideoAudioOutputMode::AudioSource, "audioOutputModeNum"));
}

void MVideoPlayer::SetTargetAudioSource(uint16_t trackIndex, const Ref<Engine::AudioSource>& source) {
  Player().SetTargetAudioSource(trackIndex, source);
}

void MVideoPlayer::Release() {
  StopListening();
  MRawImage::Release();
}

// The texture comes off first, since the base call destroys the tree that the player may belong
// to.
void MVideoPlayer::Dispose() {
  m_renderTexture.TakeOff(*this, uVideoPlayer());
  MRawImage::Dispose();
}

// Repeats both teardown steps, as this can run without Release or Dispose having gone before.
void MVideoPlayer::DropReferences() {
  StopListening();
  m_renderTexture.TakeOff(*this, uVideoPlayer());
  MRawImage::DropReferences();
}

}  // namespace UI::MUI

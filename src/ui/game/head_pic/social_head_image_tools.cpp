/*
 * Shows users' pictures on widgets, sharing one web fetch among the widgets that wait for the same
 * user. RequestHeadImage answers from the stored sprites when it can; otherwise it queues the
 * widget and starts Request only if nobody is queued for that user yet. Request ends in Serve,
 * which hands the picture to the queued widgets before it is stored, or in GiveUp, which drops
 * them.
 */
#include "ui/game/head_pic/social_head_image_tools.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/scope_exit.h"
#include "core/config/global_config.h"
#include "engine/assets/bitmap.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/platform/log.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/web/web_request.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

/// One segment of a path: what is not unreserved becomes "%XX", so that an id can neither leave its segment nor start
/// a query.
std::string EscapeSegment(std::string_view text) {
  // For example, "a/b?" becomes "a%2Fb%3F".
  std::string escaped;
  for (const char c : text) {
    // std::isalnum is undefined for most negative values, which a signed char holds for bytes from
    // 0x80 up.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '~')
      escaped += c;
    else
      escaped += fmt::format("%{:02X}", byte);
  }
  return escaped;
}

Ref<SocialHeadImageTools>& Slot() {
  static Ref<SocialHeadImageTools> instance;
  return instance;
}

}  // namespace

Ref<SocialHeadImageTools> SocialHeadImageTools::GetInstance() {
  Ref<SocialHeadImageTools>& instance = Slot();
  if (!instance) instance = New<SocialHeadImageTools>();
  return instance;
}

void SocialHeadImageTools::Release() { Slot() = nullptr; }

std::string SocialHeadImageTools::PictureUrl(const std::string& userId) {
  const std::string base = GlobalConfig::GetValue(kBaseUrlSetting);
  if (base.empty()) return {};
  return base + EscapeSegment(userId) + "/picture?type=large";
}

Ref<Engine::Sprite> SocialHeadImageTools::StoredPicture(const std::string& userId) const {
  const auto found = spriteDic.find(userId);
  return found == spriteDic.end() ? nullptr : found->second;
}

void SocialHeadImageTools::RequestHeadImage(const std::string& userId, const Ref<UI::MUI::MUIBase>& image) {
  // The widget has to be active because it may become the host of the fetch routine; an inactive
  // one is turned away even when the picture is stored.
  if (!image || !dynamic_cast<IHeadImageTarget*>(image.get()) || !image->node().activeInHierarchy()) return;
  if (const Ref<Engine::Sprite> stored = StoredPicture(userId)) return Apply(*image, stored);
  if (PictureUrl(userId).empty()) return;

  // A fetch whose host went away serves nobody: its widgets wait no longer, and this request starts afresh.
  if (const auto fetch = m_fetches.find(userId); fetch != m_fetches.end() && fetch->second->isDone()) GiveUp(userId);
  // Worked out before the push below, or the new entry would itself count as waiting and no fetch
  // would start.
  const bool waiting = std::any_of(mImageDataList.begin(), mImageDataList.end(),
                                   [&](const Ref<MIMgaeLoadData>& entry) { return entry->GetUserId() == userId; });
  mImageDataList.push_back(New<MIMgaeLoadData>(userId, image));
  if (waiting) return;

  Engine::Log::Info("请求头像！！");
  try {
    m_fetches[userId] = image->StartRoutine(Request(userId));
  } catch (const std::exception& error) {
    Engine::Log::Warning(fmt::format("The picture of {} could not be asked for: {}", userId, error.what()));
    // Without this the entry just queued would stay, and later requests for the user would wait
    // for a fetch that never began.
    GiveUp(userId);
  }
}

// The id is taken by value because the coroutine can outlive the call that passed it.
Engine::Routine SocialHeadImageTools::Request(std::string userId) {
  Engine::Log::Info("开始拿头像！！");
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(PictureUrl(userId));
  const ScopeExit release([&] { request->Dispose(); });
  co_await request->Send();
  // A failed request and data that cannot be decoded both end as a null texture. Nothing is stored
  // for them, so a later request asks the web again.
  const Ref<Engine::Texture2D> texture =
      request->result() == Engine::WebResult::Success ? Engine::ImageFiles::Decode(request->data()) : nullptr;
  if (!texture) {
    GiveUp(userId);
    co_return;
  }
  Engine::Log::Info("拿到了！！");
  const int width = texture->width();
  const int height = texture->height();
  Engine::Log::Info(fmt::format("width{}height{}", width, height));
  const Ref<Engine::Sprite> picture = New<Engine::Sprite>(
      *texture, Engine::Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height)), Engine::Vector2::zero);
  m_fetches.erase(userId);
  Serve(userId, picture);
  spriteDic.try_emplace(userId, picture);
}

void SocialHeadImageTools::Serve(const std::string& userId, const Ref<Engine::Sprite>& picture) {
  // From the newest; by index, since showing a picture may run a widget's code.
  for (size_t i = mImageDataList.size(); i-- > 0;) {
    // Apply may shorten the list: if it falls from five entries to two after index 4, indexes 3
    // and 2 are skipped and the walk goes on at 1.
    if (i >= mImageDataList.size()) continue;
    const Ref<MIMgaeLoadData> entry = mImageDataList[i];
    if (entry->GetUserId() != userId) continue;
    const Ref<UI::MUI::MUIBase> image = entry->GetMImage();
    // Taken out before Apply, while i still points at this entry; the Ref copied above keeps it
    // alive.
    mImageDataList.erase(mImageDataList.begin() + static_cast<std::ptrdiff_t>(i));
    // A widget that is gone can never be served; its entry goes too.
    if (!image) continue;
    Apply(*image, picture);
    Engine::Log::Info("设置结束！！");
  }
}

void SocialHeadImageTools::GiveUp(const std::string& userId) {
  m_fetches.erase(userId);
  std::erase_if(mImageDataList, [&](const Ref<MIMgaeLoadData>& entry) { return entry->GetUserId() == userId; });
}

void SocialHeadImageTools::Apply(UI::MUI::MUIBase& image, const Ref<Engine::Sprite>& picture) {
  if (auto* target = dynamic_cast<IHeadImageTarget*>(&image)) target->ShowHeadImage(picture);
}

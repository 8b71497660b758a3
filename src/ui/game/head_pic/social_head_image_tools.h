#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "base/type.h"
#include "engine/scene/routine.h"
#include "ui/framework/core/head_image_target.h"

namespace Engine {
class Sprite;
}
namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

/// One widget waiting for a user's picture.
class MIMgaeLoadData : public Object {
 public:
  MIMgaeLoadData(std::string userId, const Ref<UI::MUI::MUIBase>& image)
      : m_userId(std::move(userId)), m_image(image) {}

  const std::string& GetUserId() const { return m_userId; }
  /// None once the widget is gone.
  Ref<UI::MUI::MUIBase> GetMImage() const { return m_image.Lock(); }

 private:
  std::string m_userId;
  Weak<UI::MUI::MUIBase> m_image;
};

/// Shows users' profile pictures from the social network. Each user's picture is fetched once, by one fetch however
/// many widgets ask meanwhile, put on every widget that asked, and kept for the rest of the run. A fetch that fails,
/// or stops because the widget that hosts it went away, gives up its waiting widgets, so that the next request for
/// that user fetches again. The setting "HEAD_PIC_URL" is the base address; without it nothing is fetched.
class SocialHeadImageTools : public Object {
 public:
  static constexpr const char* kBaseUrlSetting = "HEAD_PIC_URL";

  static Ref<SocialHeadImageTools> GetInstance();
  /// Lets go of the pictures; quitting calls it while the engine still runs.
  static void Release();

  /// Shows the user's picture on the widget now, or once it has arrived. Inactive widgets, and widgets that cannot
  /// show a picture, are passed over.
  void RequestHeadImage(const std::string& userId, const Ref<UI::MUI::MUIBase>& image);
  /// Where the user's picture lies: the base address, the escaped id, "/picture?type=large". Empty without a base.
  static std::string PictureUrl(const std::string& userId);
  /// The user's stored picture, or none.
  Ref<Engine::Sprite> StoredPicture(const std::string& userId) const;
  /// How many widgets wait.
  PROPERTY int waitingCount() const { return static_cast<int>(mImageDataList.size()); }

  /// Fetches the user's picture and serves the widgets that wait for it.
  NATIVE Engine::Routine Request(std::string userId);

 private:
  void GiveUp(const std::string& userId);
  /// Serves the user's waiting widgets, newest first.
  void Serve(const std::string& userId, const Ref<Engine::Sprite>& picture);
  static void Apply(UI::MUI::MUIBase& image, const Ref<Engine::Sprite>& picture);

  std::vector<Ref<MIMgaeLoadData>> mImageDataList;
  std::unordered_map<std::string, Ref<Engine::Sprite>> spriteDic;
  /// The running fetch of each user that has waiting widgets.
  std::unordered_map<std::string, Ref<Engine::RunningRoutine>> m_fetches;
};

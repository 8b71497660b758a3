#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/any.h"
#include "base/event.h"
#include "engine/scene/component.h"
#include "ui/game/device/helper_backend.h"

namespace tarvek::OrvaneSdkTool {

/// One reply of the helpers: the id of the request it answers, and its message object.
struct NATIVE ResponceMessage {
  std::string requestId;
  nlohmann::json msg;
};

/// The bridge to the phone's small helper classes: the notch query, the installer, the media-store copy, analytics,
/// the feedback page, free disk space and exit. Their replies come in through an `OrvaneSdkMono` on a node of its own
/// and are handed on, on the main thread. Only the notch size is read here; the notch scripts listen for it.
class NATIVE OrvaneSdkMgr final {
 public:
  static OrvaneSdkMgr& instance();

  /// Replaces the platform's side, which is a `DesktopHelper` until then, and makes sure replies have a receiver.
  void SetBackend(const Ref<HelperBackend>& backend);
  HelperBackend& backend() const { return *m_backend; }

  /// On the current activity; the log tells the method, the number of arguments and, for a request, its id.
  void SendMessageToAndroid(const std::string& method, bool isStatic, const std::vector<Any>& arguments = {});
  /// The same, with the result; the default value when the platform gave none.
  template <class T>
  T SendMessageToAndroid(const std::string& method, bool isStatic, const std::vector<Any>& arguments = {}) {
    return Typed<T>(Send({}, method, isStatic, arguments));
  }
  /// On a new instance of the Java class, or on the class itself when `isStatic`.
  void SendMessageToAndroidByPackage(const std::string& className, const std::string& method, bool isStatic,
                                     const std::vector<Any>& arguments = {});
  template <class T>
  T SendMessageToAndroidByPackage(const std::string& className, const std::string& method, bool isStatic,
                                  const std::vector<Any>& arguments = {}) {
    return Typed<T>(Send(className, method, isStatic, arguments));
  }
  /// The text of each value, in order; "" for an empty one.
  static std::vector<std::string> ConvertObjectArrayToStringArray(const std::vector<Any>& arguments);

  /// Sets up the installer helper: the helper class's one instance, given the current activity by the platform's
  /// side in "InitContext". Installs go to that same instance.
  void InitMyInstallApkLibrary();
  void MyInstallApkLibrary(const std::string& path);
  void CopyAssetToSDCard(const std::string& source, const std::string& target, bool overwrite);
  void OnCopyAssetToSDCard(const ResponceMessage& /*message*/) {}
  void setAnalyticsPageMode(int mode);

  /// Asks for the notch; the answer comes later, as a reply.
  void getNotchSize();
  /// Keeps the size and tells the notch listeners.
  void OnGetNotchSize(float size);
  /// In screen pixels; 0 until a reply came.
  float notchSize() const { return m_notchSize; }

  int64_t GetFreeDiskSpace();
  /// Only an http or https address opens, as one argument of the system's handler.
  static void OpenUrl(const std::string& url);
  /// The Java class of the feedback page.
  static const std::string_view kFeedbackHelper;
  /// A phone opens its feedback page with these; a desktop opens the address.
  void openFeedbackPage(const std::string& url, const std::string& phone, const std::string& nickname,
                        const std::string& avatar, const std::string& openid);
  void ExitGame();

  /// Where the platform's JSON replies come in. A text that is no JSON object throws, and nothing is told.
  void OnOperationResponce(const std::string& reply);

  /// Every reply, after the notch has been read from it.
  Delegate<void(const ResponceMessage&)> OnGetSDKResponce;
  /// After each notch reply.
  Event<void()> OnNotchSizeChangedAction;

 private:
  OrvaneSdkMgr();
  Any Send(const std::string& className, const std::string& method, bool isStatic, const std::vector<Any>& arguments);
  Any SendTo(const Any& object, const std::string& method, const std::vector<Any>& arguments);
  template <class T>
  static T Typed(const Any& result) {
    return result.empty() ? T{} : result.As<T>();
  }

  Ref<HelperBackend> m_backend;
  bool isInitMyInstallApkLibrary = false;
  Any myInstallApkLibrary;
  float m_notchSize = 0.f;
};

/// Receives the helpers' replies. The first one made stays for the program's life; any later one removes itself.
class OrvaneSdkMono final : public Engine::Component {
 public:
  /// The live receiver, made with its node "OrvaneSdk" when there is none.
  NATIVE static OrvaneSdkMono& instance();

  void OnOperationResponce(const std::string& reply);

 private:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace tarvek::OrvaneSdkTool

/*
 * Sends named calls to the platform's backend and brings the JSON replies back to listeners.
 * Outgoing calls pass through Send or SendTo, which log the request, make sure a receiver exists
 * and forward to m_backend. Replies travel separately: OrvaneSdkMono polls the backend in OnUpdate
 * and passes each text to OrvaneSdkMgr::OnOperationResponce, which parses it, handles the notch
 * size and tells the other listeners. A query such as getNotchSize therefore returns before its
 * answer is known.
 */
#include "ui/game/device/orvane_sdk_mgr.h"

#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "ui/game/device/desktop_helper.h"

namespace tarvek::OrvaneSdkTool {

namespace {

// The helpers' own class names; the notch one is fixed by the helper that ships with the game.
constexpr std::string_view kNotchHelper = "com.tarvek.getnotchsize.MainActivity";
constexpr std::string_view kInstallHelper = "com.tarvek.installapk.InstallApkLibrary";
constexpr std::string_view kMediaStoreHelper = "com.tarvek.mediastore.MediaStoreHelper";
constexpr std::string_view kAnalyticsHelper = "com.tarvek.analytics.AnalyticsHelper";
}  // namespace

const std::string_view OrvaneSdkMgr::kFeedbackHelper = "com.tarvek.feedback.FeedbackHelper";

namespace {

// Weak because the node owns the component: when the node goes, this empties and the next
// instance() call makes a new receiver.
Weak<OrvaneSdkMono> s_receiver;

// Arguments can hold a player's phone number or account id, and replies their answers: the log tells only what was
// asked, how many arguments went with it and, when the first argument is a JSON request, its id.
std::string DescribeRequest(const std::string& method, const std::vector<Any>& arguments) {
  std::string line = fmt::format("向SDk发送{}请求！para:{}", method, arguments.size());
  if (!arguments.empty() && arguments.front().kind() == Any::Kind::Text) {
    // With the last argument false, text that isn't JSON gives a discarded value instead of
    // throwing. That value is no object, so the line is logged without an id and the call still
    // goes out.
    const auto request = nlohmann::json::parse(arguments.front().text(), nullptr, false);
    if (request.is_object() && request.contains("requestId") && request["requestId"].is_primitive())
      line += fmt::format(" requestId:{}", request["requestId"].dump());
  }
  return line;
}

}  // namespace

// The static in instance() is still being built while this runs, so nothing called from here,
// OrvaneSdkMono::OnCreate included, may call OrvaneSdkMgr::instance().
OrvaneSdkMgr::OrvaneSdkMgr() : m_backend(New<DesktopHelper>()) {
  OrvaneSdkMono::instance();
  Engine::Log::Info("OrvaneSdkMgr初始化完成！");
}

OrvaneSdkMgr& OrvaneSdkMgr::instance() {
  static OrvaneSdkMgr s_instance;
  return s_instance;
}

// OnUpdate polls through backend(), so the new backend is read from the next poll on; replies
// still waiting in the old one are not fetched. The reference must not be null, since Send and
// backend() use it unchecked.
void OrvaneSdkMgr::SetBackend(const Ref<HelperBackend>& backend) {
  m_backend = backend;
  OrvaneSdkMono::instance();
}

Any OrvaneSdkMgr::Send(const std::string& className, const std::string& method, bool isStatic,
                       const std::vector<Any>& arguments) {
  Engine::Log::Info(DescribeRequest(method, arguments));
  OrvaneSdkMono::instance();  // the reply needs a receiver, which goes when everything is torn down
  return m_backend->Call(className, method, isStatic, arguments);
}

Any OrvaneSdkMgr::SendTo(const Any& object, const std::string& method, const std::vector<Any>& arguments) {
  Engine::Log::Info(DescribeRequest(method, arguments));
  OrvaneSdkMono::instance();
  return m_backend->CallOn(object, method, arguments);
}

void OrvaneSdkMgr::SendMessageToAndroid(const std::string& method, bool isStatic, const std::vector<Any>& arguments) {
  Send({}, method, isStatic, arguments);
}

void OrvaneSdkMgr::SendMessageToAndroidByPackage(const std::string& className, const std::string& method, bool isStatic,
                                                 const std::vector<Any>& arguments) {
  Send(className, method, isStatic, arguments);
}

std::vector<std::string> OrvaneSdkMgr::ConvertObjectArrayToStringArray(const std::vector<Any>& arguments) {
  std::vector<std::string> texts;
  texts.reserve(arguments.size());
  for (const Any& argument : arguments) texts.push_back(argument.empty() ? std::string() : argument.ToString());
  return texts;
}

void OrvaneSdkMgr::InitMyInstallApkLibrary() {
  myInstallApkLibrary = Send(std::string(kInstallHelper), "getInstance", true, {});
  SendTo(myInstallApkLibrary, "InitContext", {});
  // Set last: a failed call above throws, which leaves the flag false, so the next
  // MyInstallApkLibrary starts the set-up again.
  isInitMyInstallApkLibrary = true;
}

void OrvaneSdkMgr::MyInstallApkLibrary(const std::string& path) {
  if (!isInitMyInstallApkLibrary) InitMyInstallApkLibrary();
  SendTo(myInstallApkLibrary, "installApk", {path});
}

void OrvaneSdkMgr::CopyAssetToSDCard(const std::string& source, const std::string& target, bool overwrite) {
  SendMessageToAndroidByPackage(std::string(kMediaStoreHelper), "CopyAssetToSDCard", false,
                                {source, target, overwrite});
}

void OrvaneSdkMgr::setAnalyticsPageMode(int mode) {
  SendMessageToAndroidByPackage(std::string(kAnalyticsHelper), "setPageMode", false, {mode});
}

void OrvaneSdkMgr::getNotchSize() {
  LogSystem::Log("OrvaneSdkMgr.getNotchSize1");
  Engine::Log::Info("OrvaneSdkMgr.getNotchSize3");
  SendMessageToAndroidByPackage(std::string(kNotchHelper), "getNotchSize", false);
}

void OrvaneSdkMgr::OnGetNotchSize(float size) {
  // Stored before the event fires, because the event carries no value and listeners read the size
  // back through notchSize().
  m_notchSize = size;
  LogSystem::Log("OnNotchSizeChangedAction触发！notchSize1：{}", size);
  LogSystem::Log("OnNotchSizeChangedAction触发！notchSize2：{}", size);
  OnNotchSizeChangedAction.Invoke();
}

// An empty result becomes 0 in Typed, so 0 can also mean that the platform gave no figure.
int64_t OrvaneSdkMgr::GetFreeDiskSpace() { return SendMessageToAndroid<int64_t>("GetFreeDiskSpace", false); }

void OrvaneSdkMgr::OpenUrl(const std::string& url) { Engine::Application::OpenURL(url); }

void OrvaneSdkMgr::openFeedbackPage(const std::string& url, const std::string& phone, const std::string& nickname,
                                    const std::string& avatar, const std::string& openid) {
  SendMessageToAndroidByPackage(std::string(kFeedbackHelper), "openPage", false,
                                {url, phone, nickname, avatar, openid});
}

void OrvaneSdkMgr::ExitGame() { SendMessageToAndroid("ExitGame", false); }

// Only text that isn't a JSON object is refused. A missing or non-string requestId stays empty, a
// missing or non-object msg stays null, and the message is still passed on to OnGetSDKResponce.
void OrvaneSdkMgr::OnOperationResponce(const std::string& reply) {
  const auto json = nlohmann::json::parse(reply);
  if (!json.is_object()) throw FormatError("a helper's reply is no JSON object");
  ResponceMessage message;
  if (const auto id = json.find("requestId"); id != json.end() && id->is_string()) message.requestId = *id;
  if (const auto msg = json.find("msg"); msg != json.end() && msg->is_object()) message.msg = *msg;
  LogSystem::Log("得到Sdk端的响应:{}", message.requestId);

  if (message.requestId == "GETNOTCHSIZE") {
    const auto size = message.msg.find("notchSize");
    // A missing or non-numeric size counts as 0, and listeners are told all the same. Fractions
    // are cut off: 88.6 becomes 88. The lookup also works on a null msg, where find gives end().
    OnGetNotchSize(size != message.msg.end() && size->is_number() ? static_cast<float>(size->get<int>()) : 0.f);
  }
  OnGetSDKResponce.TryInvoke(message);
}

OrvaneSdkMono& OrvaneSdkMono::instance() {
  if (!s_receiver) {
    const auto node = New<Engine::Node>("OrvaneSdk");
    node->MarkPersistent();
    // OnCreate may run inside AddComponent or later. If inside, it has already stored this same
    // component; if later, it finds itself here and leaves its node alone.
    s_receiver = node->AddComponent<OrvaneSdkMono>();  // its creation may wait for the scene
  }
  return *s_receiver.Lock();
}

// A component that came into being without instance() takes the role if it is free. When another
// one holds it, this component's whole node is destroyed, along with anything else on it.
void OrvaneSdkMono::OnCreate() {
  if (!s_receiver) {
    s_receiver = this;
    node().MarkPersistent();
  } else if (s_receiver.Lock().get() != this) {
    node().Destroy();
  }
}

void OrvaneSdkMono::OnOperationResponce(const std::string& reply) {
  OrvaneSdkMgr::instance().OnOperationResponce(reply);
}

void OrvaneSdkMono::OnUpdate() {
  // A duplicate must not poll: TakeReplies hands each reply out once, so only the registered
  // receiver may take them.
  if (s_receiver.Lock().get() != this) return;
  // Each reply is guarded by itself, since OnOperationResponce throws on malformed text.
  for (const std::string& reply : OrvaneSdkMgr::instance().backend().TakeReplies())
    Engine::Guarded([&] { OnOperationResponce(reply); });
}

}  // namespace tarvek::OrvaneSdkTool

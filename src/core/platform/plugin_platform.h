/*
 * Declares the two sides of the link to a publisher's plug-in, and the singleton through which the
 * client reaches it. Calls go out through `Plugin`, and results come back through an
 * `IPluginListener`. Where no build has set `Plugin` it is empty, so code must test it before
 * calling through it.
 */
#pragma once

#include <string>

#include "base/ref.h"
#include "core/config/global_config.h"
#include "core/core_singleton.h"

/// What a publisher's plug-in offers.
class NATIVE IPluginPlatform {
 public:
  virtual ~IPluginPlatform() = default;

  virtual void SDKInit() = 0;
  // Returns nothing, so the call itself does not tell whether the login succeeded.
  virtual void SDKLogin(bool isIntranet) = 0;
  virtual void SDKSwitchAccount() = 0;
  virtual void SDKLogOut() = 0;
  virtual std::string GetMac() = 0;
  virtual bool NotchInScreen() = 0;
  virtual std::string VxPID() = 0;
  virtual std::string GetIpAddress() = 0;
  virtual void addImageToGallery(const std::string& fileName) = 0;
  virtual void OpenIdAuth(bool isShowClose) = 0;
  virtual void CopyTextToClipboard(const std::string& text) = 0;
  virtual std::string GetVersion() = 0;
  virtual void openPriPolicy() = 0;
  virtual void ShowWbByUL(const std::string& url) = 0;
  virtual void SetSDKRegion(int regionCode) = 0;
  virtual void ShowAgeUi() = 0;
  virtual void CloseAgeUi() = 0;
  virtual void SDKLoginCallback(const std::string& session) = 0;
  virtual void IdAuthCallback(const std::string& auth) = 0;
  virtual void DoReport(const std::string& data) = 0;
};

/// What such a plug-in reports to.
class NATIVE IPluginListener {
 public:
  virtual ~IPluginListener() = default;

  // Registration belongs to the listener's interface, so a listener is added to another listener
  // and not to the plug-in.
  virtual void RegListener(const Ref<IPluginListener>& listener) = 0;
  virtual void LoginCallback(int resultId, const std::string& session, const std::string& user) = 0;
  // Carries no data, unlike the plug-in's method of the same name, which takes the auth string.
  virtual void IdAuthCallback() = 0;
  virtual void UnRegListener(const Ref<IPluginListener>& listener) = 0;
  virtual void SDKChangePedback(int resultId, const std::string& session, const std::string& user) = 0;
};

// Holds the plug-in and derives the intranet flag from the configuration: a "ReleaseVer" of 0
// gives true, any other whole number, such as 1, false.
class NATIVE PluginPlatform final : public CoreSingleton<PluginPlatform> {
 public:
  /// The client ships without one: a publisher's build sets it.
  Ref<IPluginPlatform> Plugin;

  /// Throws `FormatError` when "ReleaseVer" is missing or no whole number.
  bool GetIsIntranet() const { return GlobalConfig::GetInt("ReleaseVer") == 0; }
};

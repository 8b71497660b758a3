#pragma once

#include "base/delegate.h"
#include "base/dictionary.h"
#include "core/core_singleton.h"

/// Single requests to web services, apart from the download queue: no retry and no time-out. A header that is malformed
/// or holds a line break throws `InvalidArgument`, and nothing is sent.
class UrlUtil final : public CoreSingleton<UrlUtil> {
 public:
  /// Exactly one of the two texts is there.
  using Callback = Delegate<void(const std::optional<std::string>& error, const std::optional<std::string>& text,
                                 const Any& extParam)>;
  using Fields = Ref<Dictionary<std::string, std::string>>;

  void LoadTextFromUrl(const std::string& url, const Callback& callback, const Any& extParam = {},
                       const Fields& headers = nullptr);
  /// The text is the whole body.
  void LoadTextFromUrlByPost(const std::string& url, const std::string& postData, const Callback& callback,
                             const Any& extParam = {}, const Fields& headers = nullptr);
  void LoadTextFromUrlByPostWWWForm(const std::string& url, const Fields& form, const Callback& callback,
                                    const Any& extParam = {}, const Fields& headers = nullptr);
  /// The text is the one, unnamed section of the form.
  void LoadTextFromUrlByPostMultiPart(const std::string& url, const std::string& postData, const Callback& callback,
                                      const Any& extParam = {}, const Fields& headers = nullptr);

 private:
  friend CoreSingleton;
  UrlUtil() = default;
};

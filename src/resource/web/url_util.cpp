/*
 * Sends a GET or POST and hands the answer to a callback as text. The public methods differ in how
 * they build the request; `LoadText` then adds the headers, sends it and sorts the outcome into
 * error or text. `extParam` goes back with either outcome, so a caller can tell its answers apart.
 */
#include "resource/web/url_util.h"

#include "resource/internal/fetch.h"

namespace {

using Engine::WebRequest;

void LoadText(const Ref<WebRequest>& request, const UrlUtil::Callback& callback, const Any& extParam,
              const UrlUtil::Fields& headers) {
  // Checked before anything is sent, so a call without a receiver has no effect on the server.
  if (!callback) throw InvalidArgument("a request for \"{}\" needs a callback", request->url());
  if (headers) {
    for (const auto& [name, value] : headers->items()) request->SetRequestHeader(name, value);
  }
  Fetch(request, [callback, extParam](WebRequest& answer) {
    // An empty body without an error still counts as success and arrives as an empty text, not as
    // an absent one.
    if (answer.error().empty()) {
      callback.TryInvoke(std::nullopt, answer.text(), extParam);
    } else {
      callback.TryInvoke(answer.error(), std::nullopt, extParam);
    }
  });
}

}  // namespace

void UrlUtil::LoadTextFromUrl(const std::string& url, const Callback& callback, const Any& extParam,
                              const Fields& headers) {
  LoadText(WebRequest::Get(url), callback, extParam, headers);
}

void UrlUtil::LoadTextFromUrlByPost(const std::string& url, const std::string& postData, const Callback& callback,
                                    const Any& extParam, const Fields& headers) {
  LoadText(WebRequest::Post(url, Bytes(postData.begin(), postData.end())), callback, extParam, headers);
}

void UrlUtil::LoadTextFromUrlByPostWWWForm(const std::string& url, const Fields& form, const Callback& callback,
                                           const Any& extParam, const Fields& headers) {
  // `form` is dereferenced, so it must not be null, whereas null `headers` simply add none.
  LoadText(WebRequest::PostForm(url, *form), callback, extParam, headers);
}

void UrlUtil::LoadTextFromUrlByPostMultiPart(const std::string& url, const std::string& postData,
                                             const Callback& callback, const Any& extParam, const Fields& headers) {
  LoadText(WebRequest::PostMultipart(url, postData), callback, extParam, headers);
}

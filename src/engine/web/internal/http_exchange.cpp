/*
 * Runs one web request as a libcurl easy handle on a multi handle it is given, and passes what
 * happens to its Transfer: one head, the pieces of the body, upload progress and the end. All
 * options are set before the handle joins the multi handle. The callbacks hold a bare pointer to
 * this object, so it must stay at its address until the handle is gone. Each hop is first allowed
 * or refused, the headers of interim answers and followed redirects are passed over, and Finish
 * turns libcurl's code into the result.
 */
#include "engine/web/internal/http_exchange.h"

#include <algorithm>
#include <cmath>

#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/web/url.h"

namespace Engine {

namespace {

constexpr long kMaxRedirects = 32;
constexpr long kReceiveBufferSize = 256 * 1024;
// In seconds. As milliseconds this is 1e9, which still fits a long of 32 bits.
constexpr float kLongestTimeout = 1e6f;

/// The first number of "bytes 400-999/1000", or -1.
int64_t ParseRangeStart(std::string_view range) {
  // "bytes 400-999/1000" gives 400. An empty header fails the comparison with the unit and gives
  // -1.
  constexpr std::string_view kUnit = "bytes ";
  if (!Text::EqualsIgnoreCase(range.substr(0, kUnit.size()), kUnit)) return -1;
  range.remove_prefix(kUnit.size());
  return Text::TryParse<int64_t>(range.substr(0, range.find('-'))).value_or(-1);
}

HttpExchange& Self(void* context) { return *static_cast<HttpExchange*>(context); }

}  // namespace

HttpExchange::HttpExchange(CURLM* multi, std::shared_ptr<Transfer> transfer, std::string spillFolder)
    : m_multi(multi),
      m_handle(curl_easy_init()),
      m_transfer(std::move(transfer)),
      m_spillFolder(std::move(spillFolder)) {
  SetUpRequest();
  SetUpSecurity();
  SetUpCallbacks();
  // A handle that did not join would never report an end, so it is posted at once.
  if (curl_multi_add_handle(m_multi, m_handle) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

HttpExchange::~HttpExchange() {
  // The order matters: the handle leaves the multi handle before it is cleaned up, and the header
  // list, which libcurl does not copy, is freed after the handle that refers to it.
  curl_multi_remove_handle(m_multi, m_handle);
  curl_easy_cleanup(m_handle);
  curl_slist_free_all(m_headers);
}

void HttpExchange::SetUpRequest() {
  const TransferOrder& order = m_transfer->order();
  curl_easy_setopt(m_handle, CURLOPT_URL, Url::MakeSendable(order.url).c_str());
  curl_easy_setopt(m_handle, CURLOPT_USERAGENT, "Wayfarer");
  // Keeps libcurl from using signals for timeouts, which does not go with several threads.
  curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  // Otherwise a proxy's answer to CONNECT would reach the header callback and could pass for the
  // head.
  curl_easy_setopt(m_handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (order.timeout > 0.f) {
    // Rounded up because 0 means no limit to libcurl: 0.0004 seconds become 1 ms, not 0.
    const float milliseconds = std::ceil(std::min(order.timeout, kLongestTimeout) * 1000.f);
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
  }
  if (order.body) {
    // The size is given, so the body may contain zero bytes. libcurl keeps only the pointer to the
    // data, so the order's body must stay unchanged until the transfer ends. For an empty body a
    // literal is passed, since a null pointer would make libcurl ask a read callback for the data.
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body->size()));
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, order.body->empty() ? "" : Text::AsText(*order.body).data());
  }

  // To libcurl "Name:" means "send none", and "Name;" an empty value.
  m_headers = curl_slist_append(m_headers, "Expect:");
  for (const auto& [name, value] : order.headers) {
    m_headers = curl_slist_append(m_headers, (value.empty() ? name + ';' : name + ": " + value).c_str());
  }
  curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers);
}

void HttpExchange::SetUpSecurity() {
  curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // A file named in the environment takes the place of libcurl's default certificate bundle.
  if (const char* trusted = std::getenv("SSL_CERT_FILE")) curl_easy_setopt(m_handle, CURLOPT_CAINFO, trusted);
}

void HttpExchange::SetUpCallbacks() {
  // The lambdas are stored as typed function pointers because curl_easy_setopt is variadic and
  // would not convert a closure.
  const curl_prereq_callback beforeRequest = [](void* context, char*, char*, int, int) {
    return Self(context).MayRequest() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
  };
  const curl_write_callback onHeader = [](char* line, size_t, size_t size, void* context) {
    Self(context).ReceiveHeaderLine({line, size});
    return size;
  };
  const curl_write_callback onData = [](char* data, size_t, size_t size, void* context) {
    HttpExchange& self = Self(context);
    // Returning 0 for a piece makes libcurl stop with CURLE_WRITE_ERROR, which Finish reports as a
    // data processing error.
    return self.m_transfer->PostData(Text::AsBytes({data, size}), self.m_spillFolder) ? size : 0;
  };
  const curl_xferinfo_callback onProgress = [](void* context, curl_off_t, curl_off_t, curl_off_t all, curl_off_t sent) {
    // The total is 0 while there is nothing to upload or its size is unknown, and must not be
    // divided by.
    if (all > 0) Self(context).m_transfer->PostUploadProgress(static_cast<float>(sent) / static_cast<float>(all));
    return 0;
  };

  curl_easy_setopt(m_handle, CURLOPT_PREREQFUNCTION, beforeRequest);
  curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, onProgress);
  for (const CURLoption context : {CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_XFERINFODATA}) {
    curl_easy_setopt(m_handle, context, this);
  }
  // libcurl calls the progress function only with this switched off.
  curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorText);
}

// Asked before every hop, since a chain may turn to HTTPS half way and must not turn back.
bool HttpExchange::MayRequest() {
  const char* url = "";
  curl_easy_getinfo(m_handle, CURLINFO_EFFECTIVE_URL, &url);
  const bool isSecure = Text::ToLower(url).starts_with("https:");
  // The exchange comes first, so the new state is kept on every hop. For http, https, http the
  // third call gets true back while the new hop is not secure, and is refused.
  m_wasDowngraded = std::exchange(m_wasSecure, isSecure) && !isSecure;
  return !m_wasDowngraded;
}

void HttpExchange::ReceiveHeaderLine(std::string_view line) {
  // Only the blank line that ends a block of headers gets further, when all its fields can be
  // looked up. After the head is posted, later lines such as trailers are ignored.
  if (m_headIsPosted || !Text::Trim(line).empty()) return;
  long status = 0;
  curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
  const char* location = status / 100 == 3 ? FindHeader("Location") : nullptr;
  // A 100, or a 301 with a Location, is followed by another answer. A 304, or a 301 without a
  // Location, is the final one.
  const bool anotherFollows = status < 200 || (location && !Text::Trim(location).empty());
  if (anotherFollows) return;

  curl_off_t length = -1;
  curl_easy_getinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  const char* found = FindHeader("Content-Range");
  const std::string range = found ? found : "";
  m_transfer->PostHead({static_cast<int>(status), length, range, ParseRangeStart(range)});
  m_headIsPosted = true;
}

const char* HttpExchange::FindHeader(const char* name) const {
  curl_header* header = nullptr;
  // Index 0 takes the first header of that name, and -1 looks in the latest request of a redirect
  // chain. The text belongs to libcurl, so it is to be used or copied at once.
  return curl_easy_header(m_handle, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : nullptr;
}

void HttpExchange::Finish(CURLcode code) {
  const auto fail = [this](std::string error) { m_transfer->PostEnd(WebResult::ConnectionError, std::move(error)); };
  // Checked before the code, which for a refused hop says only that a callback aborted.
  if (m_wasDowngraded) return fail("Refused a redirect from HTTPS to HTTP");
  switch (code) {
    case CURLE_OK:
      return m_headIsPosted ? m_transfer->PostEnd(WebResult::Success) : fail("The answer ended inside its headers");
    case CURLE_OPERATION_TIMEDOUT:
      return fail("Request timeout");
    case CURLE_WRITE_ERROR:
      return m_transfer->PostEnd(WebResult::DataProcessingError, "There is no room for the received data");
    default:
      // The error buffer has the more exact text, but libcurl does not fill it for every failure.
      return fail(*m_errorText ? m_errorText : curl_easy_strerror(code));
  }
}

}  // namespace Engine

/*
 * Takes a request from its setup to its result. Until `Send`, setters edit the order; `Send` moves
 * it into a shared `Transfer` and registers with `WebClient`, which calls `Advance` once a frame.
 * `Advance` pulls the news and passes head, body and end, in that order, to the handler or the
 * request's own buffer. Whatever ends the request goes through `Finish`, where the first end wins.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <random>

#include "base/text/text.h"
#include "engine/platform/log.h"
#include "engine/web/internal/web_client.h"
#include "engine/web/url.h"

namespace Engine {

namespace {

constexpr int kFirstErrorStatus = 400;

bool IsHeaderName(std::string_view name) {
  constexpr std::string_view kSeparators = "\"(),/:;<=>?@[\\]{}";
  return !name.empty() && name.find_first_of(kSeparators) == name.npos &&
         std::ranges::all_of(name, [](char c) { return c > ' ' && c <= '~'; });
}

// The length is given because a plain literal would end at its NUL, which would then not be
// searched for.
bool IsHeaderValue(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos; }

Ref<WebRequest> PostText(std::string url, std::string_view body, std::string_view contentType) {
  Ref<WebRequest> request = WebRequest::Post(std::move(url), Bytes(body.begin(), body.end()));
  // Replaces the "application/octet-stream" that `Post` has just set.
  request->SetRequestHeader("Content-Type", contentType);
  return request;
}

}  // namespace

WebRequest::WebRequest(std::string url) : m_url(std::move(url)), m_order(std::make_unique<TransferOrder>()) {}

WebRequest::~WebRequest() = default;

Ref<WebRequest> WebRequest::Get(std::string url) { return New<WebRequest>(std::move(url)); }

Ref<WebRequest> WebRequest::Post(std::string url, Bytes body) {
  auto request = New<WebRequest>(std::move(url));
  request->m_order->body = std::move(body);
  request->SetRequestHeader("Content-Type", "application/octet-stream");
  return request;
}

Ref<WebRequest> WebRequest::PostForm(std::string url, const Dictionary<std::string, std::string>& fields) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields.items()) pairs.push_back(Url::Escape(name) + '=' + Url::Escape(value));
  return PostText(std::move(url), Text::Join(pairs, "&"), "application/x-www-form-urlencoded");
}

Ref<WebRequest> WebRequest::PostMultipart(std::string url, std::string_view section) {
  std::random_device random;
  // 32 random hexadecimal digits, so the section is most unlikely to contain the boundary itself.
  const std::string boundary = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
  const std::string body = fmt::format(
      "--{0}\r\nContent-Disposition: form-data\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n{1}\r\n--{0}--\r\n",
      boundary, section);
  return PostText(std::move(url), body, "multipart/form-data; boundary=" + boundary);
}

TransferOrder& WebRequest::UnsentOrder() {
  if (!m_order) throw InvalidOperation("The request for \"{}\" was already sent or disposed of.", m_url);
  return *m_order;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  // Fetched before the checks, so a request already sent reports that and not a malformed name.
  auto& headers = UnsentOrder().headers;
  if (!IsHeaderName(name)) throw InvalidArgument("\"{}\" is not a header name.", Url::MakeSendable(name));
  if (!IsHeaderValue(value)) throw InvalidArgument("The value of the header \"{}\" has a line break.", name);
  std::erase_if(headers, [name](const auto& header) { return Text::EqualsIgnoreCase(header.first, name); });
  headers.emplace_back(name, value);
}

float WebRequest::timeout() const { return m_timeout; }

// The request keeps its own copy, because the order is gone once it is sent.
void WebRequest::set_timeout(float seconds) { m_timeout = UnsentOrder().timeout = seconds; }

void WebRequest::set_downloadHandler(const Ref<DownloadHandler>& handler) {
  // Called only for its check: the handler cannot be exchanged after sending.
  UnsentOrder();
  m_handler = handler;
}

Ref<WebRequest> WebRequest::Send() {
  // Copied and not moved, since `url()` stays readable afterwards.
  UnsentOrder().url = m_url;
  m_transfer = std::make_shared<Transfer>(std::move(*m_order));
  m_order.reset();
  WebClient::Instance().Start(*this);
  return this;
}

void WebRequest::Dispose() {
  Finish(WebResult::ConnectionError, "Request aborted");
  m_order.reset();
  m_data = Bytes();
  m_handler = nullptr;
}

std::string WebRequest::resultName() const {
  constexpr const char* kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
  // The names must stay in the order of `WebResult`, whose value is the index.
  return kNames[static_cast<int>(m_result)];
}

float WebRequest::downloadProgress() const {
  if (m_result == WebResult::Success) return 1.f;
  // Also keeps an unannounced length out of the division below.
  if (m_head.contentLength <= 0) return 0.f;
  return static_cast<float>(std::min(1.0, static_cast<double>(m_downloadedBytes) / m_head.contentLength));
}

std::string WebRequest::text() const { return std::string(Text::StripByteOrderMark(Text::AsText(m_data))); }

void WebRequest::Advance() {
  if (isDone()) return;
  const Ref<DownloadHandler> handler = m_handler;  // it may dispose of us, and so of itself
  Transfer::News news = m_transfer->TakeNews();
  m_uploadProgress = news.uploadProgress;

  if (news.head) {
    m_head = std::move(*news.head);
    if (handler && !Accept([&] { return handler->ReceiveHead(m_head); })) return;
  }
  const auto receive = [&](std::span<const uint8_t> data) {
    m_downloadedBytes += std::ssize(data);
    // A handler may dispose of the request and still return true; the second test stops the read
    // then.
    return (handler ? handler->ReceiveData(data) : StoreData(data)) && !isDone();
  };
  // Handled before the result, so the last bytes count even when the end came in the same news,
  // and also when that end is a failure.
  if (!news.body.empty() && !Accept([&] { return news.body.Read(receive); })) return;

  if (news.result == WebResult::InProgress) return;
  if (news.result == WebResult::Success && handler && !Accept([&] { return handler->CompleteContent(), true; })) return;
  Finish(news.result, std::move(news.error));
}

bool WebRequest::Accept(const Delegate<bool()>& step) {
  // Starts as false, so a step that never returns a value counts as a refusal.
  bool accepted = false;
  Guarded([&] { accepted = step(); });
  if (!accepted) Finish(WebResult::DataProcessingError, "The received data was refused");
  return !isDone();
}

bool WebRequest::StoreData(std::span<const uint8_t> data) {
  // An endless answer must not take the process down. Anything larger needs a streaming handler.
  constexpr size_t kLargestBody = size_t{1} << 30;
  // Checked before anything is added: a body of exactly 1 GiB fits, and one byte more is refused
  // while the earlier bytes stay.
  if (m_data.size() + data.size() > kLargestBody) return false;
  m_data.insert(m_data.end(), data.begin(), data.end());
  return true;
}

void WebRequest::Finish(WebResult result, std::string error) {
  if (isDone()) return;
  // An error status explains more than whatever happened to its page.
  const bool hasErrorStatus = m_head.status >= kFirstErrorStatus;
  // A 404 whose page arrived whole comes in as `Success` and ends as `ProtocolError` with "HTTP
  // error 404".
  m_result = hasErrorStatus ? WebResult::ProtocolError : result;
  m_error = hasErrorStatus ? fmt::format("HTTP error {}", m_head.status) : std::move(error);
  if (m_result == WebResult::Success) m_uploadProgress = 1.f;
  // The exchange clears the member first, and its temporary keeps the transfer alive until `Stop`
  // returns.
  if (m_transfer) WebClient::Instance().Stop(*std::exchange(m_transfer, nullptr));
}

}  // namespace Engine

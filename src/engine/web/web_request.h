#pragma once

#include <memory>

#include "base/dictionary.h"
#include "engine/scene/routine.h"
#include "engine/web/download_handler.h"

namespace Engine {

class Transfer;
struct TransferOrder;

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// One HTTP or HTTPS exchange, or the read of a plain local path. Make it, set it up, `Send` it, then poll or await it.
///
/// The network runs on a thread of its own; what a request shows changes only at the start of a frame, and never in the
/// frame that sent it. Certificates and host names are verified (against $SSL_CERT_FILE when that is set), and no
/// redirect leads from HTTPS to HTTP. A sent request runs to its end even if nobody holds it.
class WebRequest final : public Operation {
 public:
  static Ref<WebRequest> Get(std::string url);
  /// The body as it is. Its type is "application/octet-stream" unless a header says otherwise.
  static Ref<WebRequest> Post(std::string url, Bytes body);
  /// URL-encoded, in the dictionary's order.
  static Ref<WebRequest> PostForm(std::string url, const Dictionary<std::string, std::string>& fields);
  /// A multipart form with one unnamed section.
  static Ref<WebRequest> PostMultipart(std::string url, std::string_view section);

  NATIVE explicit WebRequest(std::string url);
  ~WebRequest() override;

  // These throw `InvalidOperation` once it was sent.
  /// Replaces a header of that name. Throws `InvalidArgument` for a malformed name, or a value with a line break.
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// Real seconds for the whole transfer; 0 or less, the default, is no limit.
  PROPERTY float timeout() const;
  void set_timeout(float seconds);
  /// With one, `data` and `text` stay empty.
  PROPERTY const Ref<DownloadHandler>& downloadHandler() const { return m_handler; }
  void set_downloadHandler(const Ref<DownloadHandler>& handler);
  /// Gives the request itself: `co_await request->Send()`.
  Ref<WebRequest> Send();

  /// Ends a running transfer with a connection error, and lets go of the handler and the body. The rest stays readable.
  void Dispose();

  bool isDone() const override { return m_result != WebResult::InProgress; }
  PROPERTY WebResult result() const { return m_result; }
  PROPERTY std::string resultName() const;
  /// "" unless it is done and has failed. A status from 400 up is a failure.
  PROPERTY const std::string& error() const { return m_error; }
  PROPERTY bool isHttpError() const { return m_result == WebResult::ProtocolError; }
  /// No answer, a cut one, a time-out, or a local file that cannot be read.
  PROPERTY bool isNetworkError() const { return m_result == WebResult::ConnectionError; }

  /// As it was given.
  PROPERTY const std::string& url() const { return m_url; }
  PROPERTY const ResponseHead& head() const { return m_head; }
  PROPERTY int responseCode() const { return m_head.status; }
  PROPERTY int64_t downloadedBytes() const { return m_downloadedBytes; }
  /// 0 to 1. It stays 0 until the end when no length was announced.
  PROPERTY float downloadProgress() const;
  PROPERTY float uploadProgress() const { return m_uploadProgress; }
  PROPERTY const Bytes& data() const { return m_data; }
  /// The body without a byte-order mark.
  PROPERTY std::string text() const;
  /// Moves the body out.
  NATIVE Bytes TakeData() { return std::move(m_data); }

 private:
  friend class WebClient;

  TransferOrder& UnsentOrder();
  /// Takes over what has arrived since the last frame.
  void Advance();
  /// False when the request has ended over it.
  bool Accept(const Delegate<bool()>& step);
  bool StoreData(std::span<const uint8_t> data);
  void Finish(WebResult result, std::string error);

  std::string m_url;
  std::unique_ptr<TransferOrder> m_order;  // until it is sent
  std::shared_ptr<Transfer> m_transfer;    // while it runs
  Ref<DownloadHandler> m_handler;
  float m_timeout = 0.f;

  WebResult m_result = WebResult::InProgress;
  std::string m_error;
  ResponseHead m_head;
  Bytes m_data;
  int64_t m_downloadedBytes = 0;
  float m_uploadProgress = 0.f;
};

}  // namespace Engine

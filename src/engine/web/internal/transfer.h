#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/web/internal/body_batch.h"
#include "engine/web/web_request.h"

namespace Engine {

/// What to send.
struct TransferOrder {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<Bytes> body;  ///< with one it is a POST
  float timeout = 0.f;
};

/// The letter box between a request on the main thread and whoever fetches its answer.
class Transfer {
 public:
  /// What has happened since the last look.
  struct News {
    std::optional<ResponseHead> head;
    BodyBatch body;
    float uploadProgress = 0.f;
    WebResult result = WebResult::InProgress;
    std::string error;
  };

  explicit Transfer(TransferOrder order) : m_order(std::move(order)) {}

  const TransferOrder& order() const { return m_order; }

  News TakeNews();
  void Cancel() { m_cancelled = true; }
  bool isCancelled() const { return m_cancelled; }

  void PostHead(ResponseHead head);
  /// False when there is no room for it.
  bool PostData(std::span<const uint8_t> data, const std::string& spillFolder);
  void PostUploadProgress(float fraction);
  void PostEnd(WebResult result, std::string error = {});
  /// Answers with the file that the order names.
  void PostLocalFile();

 private:
  const TransferOrder m_order;
  std::atomic<bool> m_cancelled{false};
  std::mutex m_mutex;
  News m_news;
};

}  // namespace Engine

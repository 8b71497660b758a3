/*
 * Collects an answer from the fetching side until the other side looks. Posts made between two
 * looks merge into one `News` under the mutex, and taking it leaves an empty one behind.
 */
#include "engine/web/internal/transfer.h"

#include <sys/stat.h>

namespace Engine {

Transfer::News Transfer::TakeNews() {
  const std::scoped_lock lock(m_mutex);
  // Progress is a level and not an event, so it is carried over; otherwise a look without a new
  // post would show 0.
  return std::exchange(m_news, News{.uploadProgress = m_news.uploadProgress});
}

void Transfer::PostHead(ResponseHead head) {
  const std::scoped_lock lock(m_mutex);
  m_news.head = std::move(head);
}

bool Transfer::PostData(std::span<const uint8_t> data, const std::string& spillFolder) {
  const std::scoped_lock lock(m_mutex);
  return m_news.body.Append(data, spillFolder);
}

void Transfer::PostUploadProgress(float fraction) {
  const std::scoped_lock lock(m_mutex);
  m_news.uploadProgress = fraction;
}

void Transfer::PostEnd(WebResult result, std::string error) {
  const std::scoped_lock lock(m_mutex);
  m_news.result = result;
  m_news.error = std::move(error);
}

void Transfer::PostLocalFile() {
  const std::string& path = m_order.url;
  if (m_order.body) return PostEnd(WebResult::ConnectionError, "Cannot post to the local path " + path);

  struct stat status;
  // `c_str` ends at the first NUL, so such a path would name a different file.
  const bool isFile = path.find('\0') == path.npos && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  BodyBatch::File file(isFile ? std::fopen(path.c_str(), "rbe") : nullptr);
  if (!file) return PostEnd(WebResult::ConnectionError, "Cannot read the file " + path);

  // Locked only here, since `PostEnd` above takes the same non-recursive mutex.
  const std::scoped_lock lock(m_mutex);
  m_news.head = ResponseHead{.status = 200, .contentLength = status.st_size};
  m_news.body = BodyBatch(std::move(file));
  m_news.result = WebResult::Success;
}

}  // namespace Engine

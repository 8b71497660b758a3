#pragma once

#include <curl/curl.h>

#include "engine/web/internal/transfer.h"

namespace Engine {

/// One transfer as libcurl runs it, on the network thread.
class HttpExchange {
 public:
  /// Joins `multi` for as long as it exists.
  HttpExchange(CURLM* multi, std::shared_ptr<Transfer> transfer, std::string spillFolder);
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;
  ~HttpExchange();

  CURL* handle() const { return m_handle; }
  bool isCancelled() const { return m_transfer->isCancelled(); }
  void Finish(CURLcode code);

 private:
  void SetUpRequest();
  void SetUpSecurity();
  void SetUpCallbacks();

  bool MayRequest();
  void ReceiveHeaderLine(std::string_view line);
  /// Null when the latest answer has none.
  const char* FindHeader(const char* name) const;

  CURLM* m_multi;
  CURL* m_handle;
  curl_slist* m_headers = nullptr;
  std::shared_ptr<Transfer> m_transfer;
  std::string m_spillFolder;
  char m_errorText[CURL_ERROR_SIZE] = "";
  bool m_headIsPosted = false;
  bool m_wasSecure = false;
  bool m_wasDowngraded = false;
};

}  // namespace Engine

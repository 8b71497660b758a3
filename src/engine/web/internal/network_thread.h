#pragma once

#include <thread>
#include <unordered_map>

#include "engine/web/internal/http_exchange.h"

namespace Engine {

/// Runs all HTTP transfers side by side, and keeps their connections for reuse. Its end cuts what is still running.
class NetworkThread {
 public:
  explicit NetworkThread(std::string spillFolder);
  ~NetworkThread();

  void Add(std::shared_ptr<Transfer> transfer);
  /// Makes it notice a cancelled transfer now.
  void Wake() { curl_multi_wakeup(m_multi); }

 private:
  void Run();
  void StartNewcomers();
  void RetireFinished();

  const std::string m_spillFolder;
  CURLM* m_multi;
  std::unordered_map<CURL*, std::unique_ptr<HttpExchange>> m_exchanges;  // the thread's own
  std::mutex m_mutex;
  std::vector<std::shared_ptr<Transfer>> m_newcomers;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};

}  // namespace Engine

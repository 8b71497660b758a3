/*
 * Runs every transfer on one thread around a single curl multi handle. Callers only queue under
 * the mutex and wake the poll; the loop then starts newcomers, drops cancelled exchanges, lets
 * curl work and finishes what is done.
 */
#include "engine/web/internal/network_thread.h"

namespace Engine {

NetworkThread::NetworkThread(std::string spillFolder) : m_spillFolder(std::move(spillFolder)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  m_multi = curl_multi_init();
  m_thread = std::thread([this] { Run(); });
}

NetworkThread::~NetworkThread() {
  // Set before the wake, so the loop sees it when the poll returns and does not begin another
  // round.
  m_stopping = true;
  Wake();
  m_thread.join();
  curl_multi_cleanup(m_multi);
  curl_global_cleanup();
}

void NetworkThread::Add(std::shared_ptr<Transfer> transfer) {
  const std::scoped_lock lock(m_mutex);
  m_newcomers.push_back(std::move(transfer));
  Wake();
}

void NetworkThread::Run() {
  constexpr int kIdleMilliseconds = 10'000;
  while (!m_stopping) {
    StartNewcomers();
    std::erase_if(m_exchanges, [](const auto& entry) { return entry.second->isCancelled(); });
    int running = 0;
    curl_multi_perform(m_multi, &running);
    RetireFinished();
    curl_multi_poll(m_multi, nullptr, 0, kIdleMilliseconds, nullptr);
  }
  m_exchanges.clear();
}

void NetworkThread::StartNewcomers() {
  std::unique_lock lock(m_mutex);
  auto newcomers = std::exchange(m_newcomers, {});
  lock.unlock();
  for (auto& transfer : newcomers) {
    auto exchange = std::make_unique<HttpExchange>(m_multi, std::move(transfer), m_spillFolder);
    CURL* handle = exchange->handle();
    m_exchanges.emplace(handle, std::move(exchange));
  }
}

void NetworkThread::RetireFinished() {
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Extraction takes the exchange out of the map, and it is destroyed as this statement ends,
    // right after `Finish`.
    m_exchanges.extract(message->easy_handle).mapped()->Finish(message->data.result);
  }
}

}  // namespace Engine

#include "engine/web/internal/web_client.h"

#include "engine/platform/internal/application_state.h"
#include "engine/web/internal/network_thread.h"
#include "engine/web/url.h"

namespace Engine {

WebClient::WebClient() = default;

WebClient& WebClient::Instance() {
  static auto* client = new WebClient;
  return *client;
}

void WebClient::Start(WebRequest& request) {
  m_requests.emplace_back(&request);
  if (Url::IsLocalPath(request.url())) return;
  if (!m_network) m_network = std::make_unique<NetworkThread>(ApplicationState::Instance().options.data);
  m_network->Add(request.m_transfer);
}

void WebClient::Stop(Transfer& transfer) {
  transfer.Cancel();
  if (m_network) m_network->Wake();
}

void WebClient::Deliver() {
  if (m_requests.empty()) return;
  // A copy: what a handler sends waits for the next frame.
  for (const Ref<WebRequest>& request : std::vector(m_requests)) {
    // Opened only now, so that any number of local requests need one descriptor.
    if (!request->isDone() && Url::IsLocalPath(request->url())) request->m_transfer->PostLocalFile();
    request->Advance();
  }
  const auto all = std::exchange(m_requests, {});  // a dying handler may send another
  for (const Ref<WebRequest>& request : all) {
    if (!request->isDone()) m_requests.push_back(request);
  }
  if (m_requests.empty()) BodyBatch::TrimMemory();
}

void WebClient::Shutdown() {
  for (const Ref<WebRequest>& request : std::exchange(m_requests, {})) request->Dispose();
  m_network.reset();
  BodyBatch::TrimMemory();
}

}  // namespace Engine

#pragma once

#include "engine/web/internal/transfer.h"

namespace Engine {

class NetworkThread;

/// The main thread's side of all running requests.
class WebClient {
 public:
  static WebClient& Instance();

  void Start(WebRequest& request);
  void Stop(Transfer& transfer);
  /// Once a frame: brings every request up to date, and calls its handler.
  void Deliver();
  /// Aborts every request and ends the network thread.
  void Shutdown();

 private:
  WebClient();

  std::vector<Ref<WebRequest>> m_requests;
  std::unique_ptr<NetworkThread> m_network;  // from the first request that needs it
};

}  // namespace Engine

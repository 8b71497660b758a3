#pragma once

#include <sys/types.h>

#include <vector>

#include "support/temp_folder.h"

/// A real nginx that serves a folder on a free loopback port for as long as it exists. Throws when it cannot start.
class TestNginx {
 public:
  explicit TestNginx(const std::string& folder);
  TestNginx(const TestNginx&) = delete;
  TestNginx& operator=(const TestNginx&) = delete;
  ~TestNginx();

  /// "http://127.0.0.1:port", then the path.
  std::string Url(std::string_view path = {}) const;
  /// The requests that have ended since the last call, each as "status path range": "206 /a.bin bytes=0-9".
  std::vector<std::string> TakeRequests();

 private:
  bool TryStart(const std::string& folder);
  /// Whether it answers a request.
  bool Ping() const;

  TempFolder m_work;
  int m_port = 0;
  pid_t m_process = 0;
  size_t m_logRead = 0;
};

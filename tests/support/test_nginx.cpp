/*
 * Runs nginx as a child process on a loopback port, with its configuration, logs and pid file in a
 * temporary folder. `TryStart` draws a port, forks and waits until `Ping` gets an answer or the
 * child exits. `TakeRequests` then reads the part of the access log that is new since its last
 * call.
 */
#include "support/test_nginx.h"

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/error.h"
#include "base/scope_exit.h"
#include "base/text/text.h"

namespace {

// Formatted with fmt, so doubled braces stand for single ones, and the two `{}` take the port and
// the folder. Without a master there is one process, so killing the forked pid ends the whole
// server. Pings are not logged and so do not show in `TakeRequests`.
constexpr const char* kConfiguration = R"(
daemon off;
master_process off;
pid nginx.pid;
events {{}}
http {{
  log_format brief '$status $uri $http_range';
  access_log access.log brief;
  client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .; scgi_temp_path .;
  sendfile on;
  server {{
    listen 127.0.0.1:{};
    root "{}";
    location = /.ping {{ access_log off; return 204; }}
  }}
}})";

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

int FindFreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  const ScopeExit closeProbe([&] { close(probe); });
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0) throw IoError("no loopback port is free");
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace

TestNginx::TestNginx(const std::string& folder) {
  // Somebody else may take the port between the probe and the start.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (TryStart(folder)) return;
  }
  throw IoError("nginx does not start: {}", m_work.Read("error.log"));
}

TestNginx::~TestNginx() {
  kill(m_process, SIGKILL);
  waitpid(m_process, nullptr, 0);
}

bool TestNginx::TryStart(const std::string& folder) {
  m_port = FindFreePort();
  const std::string file = m_work.Write("nginx.conf", fmt::format(fmt::runtime(kConfiguration), m_port, folder));
  const std::string prefix = m_work / "";
  m_process = fork();
  if (m_process == 0) {
    // The kernel kills nginx when the thread that forked it ends, so a crashed test leaves no
    // server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl("/usr/sbin/nginx", "nginx", "-p", prefix.c_str(), "-c", file.c_str(), "-e", "error.log", nullptr);
    // Not `exit`, which would run the test program's exit handlers in the child.
    _exit(127);
  }
  // The pid file is written once the port is ours.
  while (waitpid(m_process, nullptr, WNOHANG) == 0) {
    if (m_work.Has("nginx.pid") && Ping()) return true;
    usleep(5000);
  }
  return false;
}

bool TestNginx::Ping() const {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  const ScopeExit closeConnection([&] { close(connection); });
  const sockaddr_in address = Loopback(m_port);
  constexpr std::string_view kRequest = "GET /.ping HTTP/1.0\r\n\r\n";
  char first = 0;
  return connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
         send(connection, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) > 0 && read(connection, &first, 1) == 1;
}

std::string TestNginx::Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", m_port, path); }

std::vector<std::string> TestNginx::TakeRequests() {
  Ping();  // it has one thread, so whatever it answered before is in the log by now
  const std::string log = m_work.Read("access.log");
  // With 80 bytes read before and 120 in the log now, this splits the last 40 and remembers 120.
  return Text::SplitLines(std::string_view(log).substr(std::exchange(m_logRead, log.size())));
}

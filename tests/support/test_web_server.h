#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A web server on a free loopback port that serves bytes, with ranges, and goes wrong on demand. Paths begin with "/",
/// are not escaped and have no query. A POST is answered like a GET. Any thread may call it.
class TestWebServer {
 public:
  enum class Scheme { Http, Https };

  /// How one answer departs from the right one: `server.Inject("/a", {.cutAfter = 400})`.
  struct Fault {
    int status = 0;            ///< this status, with an error page
    std::string redirect;      ///< a 302 to this address
    bool ignoreRange = false;  ///< 200 and the whole file
    bool chunked = false;      ///< no announced length
    int64_t flipByte = -1;     ///< this byte of the body is wrong
    int64_t cutAfter = -1;     ///< the connection is closed after so many bytes of the body
    int64_t stallAfter = -1;   ///< nothing more is sent after so many, until `EndStalls`
    int dripMilliseconds = 0;  ///< the body goes a byte at a time, with this pause before each
    int64_t overrun = 0;       ///< so many bytes more than the range follow it
  };

  struct Request {
    std::string method;
    std::string path;
    std::string target;  ///< as it was sent, with its query
    std::map<std::string, std::string> headers;
    std::string body;  ///< byte for byte, whatever its type

    /// "" when it was not sent.
    std::string Header(const std::string& name) const;
  };

  static constexpr int kAlways = -1;

  /// With HTTPS it makes a self-signed certificate for 127.0.0.1.
  explicit TestWebServer(Scheme scheme = Scheme::Http);
  ~TestWebServer();

  /// "http://127.0.0.1:port", then the path.
  std::string Url(std::string_view path = {}) const;
  /// The certificate as a file. Clients trust it while $SSL_CERT_FILE names it.
  std::string certificateFile() const;

  void Serve(const std::string& path, std::string bytes);
  /// Every other path is looked up below this folder.
  void ServeFolder(std::string folder);
  /// Spoils the next answers for a path, or for any path with "". Faults are used in the order they were given.
  void Inject(const std::string& path, Fault fault, int times = 1);
  void ClearFaults();
  /// Stalled answers go on, and later ones do not stall.
  void EndStalls();

  /// Refuses connections until `Start`, which listens on the same port again.
  void Stop();
  void Start();

  /// What was asked for a path, or for any path with "", oldest first.
  std::vector<Request> Requests(const std::string& path = {}) const;
  int RequestCount(const std::string& path = {}) const;
  void ForgetRequests();
  /// Of all bodies but error pages.
  int64_t bytesSent() const;

 private:
  class Implementation;
  std::unique_ptr<Implementation> m_implementation;
};

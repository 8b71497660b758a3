/*
 * Serves bytes or a folder over HTTP or HTTPS on loopback and spoils chosen answers on purpose.
 * `Answer` records a request, takes the first planned fault that fits, finds the content and cuts
 * the range. `Send` then only registers a callback, and the body leaves piece by piece after
 * `Answer` has returned. That callback holds no lock, so the flags that end a stall and the byte
 * count are atomic, while files, faults and requests share a mutex.
 */
#include "support/test_web_server.h"

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/pem.h>

#include <filesystem>
#include <utility>

#include "support/temp_folder.h"

namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr size_t kPieceSize = 64 * 1024;

using Content = std::shared_ptr<const std::string>;

void WriteCertificate(const std::string& certificateFile, const std::string& keyFile) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509* x509 = certificate.get();
  X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
  // Issuer and subject are the same name, so the certificate is its own root, and a client that
  // verifies it needs `certificateFile` as its authority.
  X509_set_issuer_name(x509, name);
  X509_set_pubkey(x509, key.get());
  X509_sign(x509, key.get(), EVP_sha256());

  const auto open = [](const std::string& path) {
    return std::unique_ptr<BIO, decltype(&BIO_free)>(BIO_new_file(path.c_str(), "w"), BIO_free);
  };
  // Each temporary BIO closes at the end of its statement, so both files are complete when `Start`
  // reads them.
  PEM_write_bio_X509(open(certificateFile).get(), x509);
  PEM_write_bio_PrivateKey(open(keyFile).get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

}  // namespace

class TestWebServer::Implementation {
 public:
  // An empty path fits every request. `times` is what is left of the fault: `TakeFault` counts it
  // down to 0, but leaves `kAlways` as it is.
  struct PlannedFault {
    std::string path;
    Fault fault;
    int times;
  };

  explicit Implementation(Scheme scheme) : scheme(scheme) {
    if (scheme == Scheme::Https) WriteCertificate(secrets / "certificate.pem", secrets / "key.pem");
  }

  void Start();
  void Stop();

  const Scheme scheme;
  const TempFolder secrets;
  // 0 until the first `Start`, and kept through `Stop`, so a restarted server has the same URL.
  int port = 0;
  std::atomic<bool> stallsAreOver{false};
  std::atomic<int64_t> bytesSent{0};

  std::mutex mutex;  // for the four below
  // The content is shared, so an answer on its way keeps its bytes when `Serve` replaces the file.
  std::map<std::string, Content> files;
  std::string folder;
  std::vector<PlannedFault> faults;
  std::vector<Request> requests;

 private:
  void Answer(const httplib::Request& request, std::string body, httplib::Response& response);
  Fault TakeFault(const std::string& path);
  Content Find(const std::string& path);
  void Send(Content content, std::string_view part, const Fault& fault, httplib::Response& response);

  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  std::atomic<bool> m_stopping{false};
};

void TestWebServer::Implementation::Start() {
  if (m_server) return;
  m_stopping = false;
  if (scheme == Scheme::Https) {
    m_server =
        std::make_unique<httplib::SSLServer>((secrets / "certificate.pem").c_str(), (secrets / "key.pem").c_str());
  } else {
    m_server = std::make_unique<httplib::Server>();
  }
  // A stalled or dripping answer occupies its thread until it ends, so other requests need threads
  // beside it.
  m_server->new_task_queue = [] { return new httplib::ThreadPool(16); };
  // Idle connections would hold up `Stop`, and libcurl silently repeats a request that fails on a reused one.
  m_server->set_keep_alive_max_count(1);
  m_server->set_read_timeout(30).set_write_timeout(30).set_tcp_nodelay(true);
  // Not the default, SO_REUSEPORT, under which two tests can be given one port.
  m_server->set_socket_options([](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });

  // The library would parse forms and cut ranges itself, so the type and the ranges are taken from under it.
  m_server->Get(".*", [this](const auto& request, auto& response) { Answer(request, {}, response); });
  m_server->Post(".*", [this](const httplib::Request& request, auto& response, const httplib::ContentReader& read) {
    auto& headers = const_cast<httplib::Headers&>(request.headers);
    // Without the header this handle is empty, and inserting it again does nothing. It goes back
    // before `Answer`, so that the recorded request is complete.
    auto type = headers.extract("Content-Type");
    std::string body;
    read([&](const char* data, size_t size) { return body.append(data, size), true; });
    headers.insert(std::move(type));
    Answer(request, std::move(body), response);
  });

  if (port == 0) {
    port = m_server->bind_to_any_port(kHost);
  } else if (!m_server->bind_to_port(kHost, port)) {
    port = -1;
  }
  if (port < 0) throw std::runtime_error("The test web server has no port.");
  // The port is bound already. The wait below ensures that a `Stop` right after this finds a
  // running server to stop.
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  while (!m_server->is_running()) std::this_thread::yield();
}

void TestWebServer::Implementation::Stop() {
  if (!m_server) return;
  // Set first: `join` waits for the answers under way, and this flag makes stalled and dripping
  // ones give up.
  m_stopping = true;
  m_server->stop();
  m_thread.join();
  m_server.reset();
}

void TestWebServer::Implementation::Answer(const httplib::Request& request, std::string body,
                                           httplib::Response& response) {
  const httplib::Ranges ranges = std::exchange(const_cast<httplib::Ranges&>(request.ranges), {});
  // `TakeFault` and `Find` rely on this lock. It ends with `Answer`, so a slow body does not hold
  // it.
  const std::scoped_lock lock(mutex);
  requests.push_back({request.method,
                      request.path,
                      request.target,
                      {request.headers.begin(), request.headers.end()},
                      std::move(body)});
  // The fault is used up here, even if the request then ends in 404.
  const Fault fault = TakeFault(request.path);
  if (!fault.redirect.empty()) return response.set_redirect(fault.redirect);

  const auto refuse = [&](int status) {
    response.status = status;
    response.set_content(fmt::format("<html>Error {}</html>", status), "text/html");
  };
  if (fault.status != 0) return refuse(fault.status);
  const Content content = Find(request.path);
  if (!content) return refuse(404);

  std::string_view part = *content;
  response.status = 200;
  if (!ranges.empty() && !fault.ignoreRange) {
    const auto [first, last] = ranges.front();
    if (first < 0 || first >= std::ssize(part)) return refuse(416);
    // Of 1000 bytes, "100-199" gives 100 bytes; "900-" has a negative `last` and gives the rest;
    // "900-5000" is clipped by `substr`, so the header says 900-999/1000.
    part = part.substr(first, last < 0 ? part.npos : last - first + 1);
    response.status = 206;
    response.set_header("Content-Range",
                        fmt::format("bytes {}-{}/{}", first, first + part.size() - 1, content->size()));
  }
  if (fault.overrun > 0) {
    // Added after the headers, so a Content-Range still tells the true part and only the body is
    // too long.
    const Content longer = std::make_shared<std::string>(std::string(part) + std::string(fault.overrun, 'x'));
    return Send(longer, *longer, fault, response);
  }
  Send(content, part, fault, response);
}

TestWebServer::Fault TestWebServer::Implementation::TakeFault(const std::string& path) {
  // Plans are tried in the order of injection: a fault for two times spoils two matching requests,
  // then the next plan that fits has its turn.
  for (PlannedFault& planned : faults) {
    if (planned.times == 0 || (!planned.path.empty() && planned.path != path)) continue;
    if (planned.times != kAlways) --planned.times;
    return planned.fault;
  }
  return {};
}

Content TestWebServer::Implementation::Find(const std::string& path) {
  if (const auto found = files.find(path); found != files.end()) return found->second;
  if (folder.empty() || !std::filesystem::is_regular_file(folder + path)) return nullptr;
  return std::make_shared<std::string>(ReadWholeFile(folder + path));
}

void TestWebServer::Implementation::Send(Content content, std::string_view part, const Fault& fault,
                                         httplib::Response& response) {
  // Captures `content` only to keep alive the bytes that `part` views, as the library calls this
  // after `Answer` has returned. Offsets, also those of the faults, count from the start of the
  // part, not of the file.
  const auto sendPiece = [this, content, part, fault](size_t offset, httplib::DataSink& sink) {
    const auto at = static_cast<int64_t>(offset);
    // Ends with `EndStalls`, with `Stop` or when the client leaves.
    while (at == fault.stallAfter && !stallsAreOver && !m_stopping && sink.is_writable()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (at == fault.cutAfter || m_stopping) return false;
    if (offset == part.size()) return sink.done(), true;

    if (fault.dripMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.dripMilliseconds));
    if (m_stopping) return false;
    std::string piece(part.substr(offset, fault.dripMilliseconds > 0 ? 1 : kPieceSize));
    // The checks above compare offsets for equality, so a piece must end exactly at a stop. With
    // `cutAfter` 100000, the first piece has 65536 bytes, the second is shortened to 34464, and
    // the next call cuts.
    for (const int64_t stop : {fault.cutAfter, fault.stallAfter}) {
      if (stop > at && stop < at + std::ssize(piece)) piece.resize(stop - at);
    }
    if (fault.flipByte >= at && fault.flipByte < at + std::ssize(piece)) piece[fault.flipByte - at] ^= 1;
    bytesSent += std::ssize(piece);
    return sink.write(piece.data(), piece.size());
  };

  const char* type = "application/octet-stream";
  // A chunked answer tells no length in advance, so `sink.done` has to end it; otherwise the
  // library stops at `part.size()`. An empty part without chunks sets no callback, so stalls and
  // cuts do not touch it.
  if (fault.chunked) {
    response.set_chunked_content_provider(type, sendPiece);
  } else if (!part.empty()) {
    response.set_content_provider(part.size(), type,
                                  [sendPiece](size_t offset, size_t, auto& sink) { return sendPiece(offset, sink); });
  }
}

std::string TestWebServer::Request::Header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

TestWebServer::TestWebServer(Scheme scheme) : m_implementation(std::make_unique<Implementation>(scheme)) { Start(); }
TestWebServer::~TestWebServer() { Stop(); }

void TestWebServer::Start() { m_implementation->Start(); }
void TestWebServer::Stop() { m_implementation->Stop(); }
// Stays on: later answers do not stall either, even after a restart.
void TestWebServer::EndStalls() { m_implementation->stallsAreOver = true; }

std::string TestWebServer::Url(std::string_view path) const {
  const char* scheme = m_implementation->scheme == Scheme::Https ? "https" : "http";
  return fmt::format("{}://{}:{}{}", scheme, kHost, m_implementation->port, path);
}

std::string TestWebServer::certificateFile() const { return m_implementation->secrets / "certificate.pem"; }

void TestWebServer::Serve(const std::string& path, std::string bytes) {
  const std::scoped_lock lock(m_implementation->mutex);
  m_implementation->files[path] = std::make_shared<std::string>(std::move(bytes));
}

void TestWebServer::ServeFolder(std::string folder) {
  const std::scoped_lock lock(m_implementation->mutex);
  m_implementation->folder = std::move(folder);
}

void TestWebServer::Inject(const std::string& path, Fault fault, int times) {
  const std::scoped_lock lock(m_implementation->mutex);
  m_implementation->faults.push_back({path, std::move(fault), times});
}

void TestWebServer::ClearFaults() {
  const std::scoped_lock lock(m_implementation->mutex);
  m_implementation->faults.clear();
}

// Gives copies, so the result stays valid while the server goes on recording. An empty path
// selects all requests.
std::vector<TestWebServer::Request> TestWebServer::Requests(const std::string& path) const {
  const std::scoped_lock lock(m_implementation->mutex);
  std::vector<Request> matching;
  for (const Request& request : m_implementation->requests) {
    if (path.empty() || request.path == path) matching.push_back(request);
  }
  return matching;
}

int TestWebServer::RequestCount(const std::string& path) const { return static_cast<int>(Requests(path).size()); }

int64_t TestWebServer::bytesSent() const { return m_implementation->bytesSent; }

void TestWebServer::ForgetRequests() {
  const std::scoped_lock lock(m_implementation->mutex);
  m_implementation->requests.clear();
}

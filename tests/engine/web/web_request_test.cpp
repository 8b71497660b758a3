/*
 * Runs web requests against a local test server and checks both ends of the exchange. Served
 * content and injected faults are set up first, then the fixture sends the request and runs the
 * engine until it reports itself done. Results are read from the request, from a Recorder that
 * collects what was delivered to it, and from the server's list of what it received. Tests that
 * look at a transfer under way call Send themselves and await the end later.
 */
#include "engine/web/web_request.h"

#include <gmock/gmock.h>

#include <thread>

#include "base/dictionary.h"
#include "base/text/text.h"
#include "engine/web/url.h"
#include "support/test_engine.h"
#include "support/test_web_server.h"

namespace Engine {
namespace {

using testing::HasSubstr;

// The seed is fixed, so a shorter result is a prefix of a longer one: Noise(400) equals the first
// 400 bytes of Noise(1000), which the cut transfers below rely on.
std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 1;
  // The unsigned state wraps at 32 bits. The top byte is taken because the low bits of such a
  // generator repeat after short periods.
  for (char& byte : bytes) byte = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
  return bytes;
}

struct Recorder final : DownloadHandler {
  bool ReceiveHead(const ResponseHead& received) override { return head = received, true; }
  bool ReceiveData(std::span<const uint8_t> data) override {
    body += Text::AsText(data);
    // The data is stored before onData is asked, so a piece that ends the transfer is still in
    // body. Without an onData the transfer goes on.
    return !onData || onData();
  }
  void CompleteContent() override { ++completions; }

  Delegate<bool()> onData;
  ResponseHead head;
  std::string body;
  int completions = 0;
};

class WebRequestThread : public testing::Test {
 protected:
  // With no recorder the handler is set to null, and the tests read the body through text()
  // instead.
  Ref<WebRequest> Run(const Ref<WebRequest>& request, const Ref<Recorder>& recorder = nullptr) {
    request->set_downloadHandler(recorder);
    // Send must return before the request is done, also for requests that are bound to fail, such
    // as one with an empty URL.
    EXPECT_FALSE(request->Send()->isDone());
    Await(request);
    return request;
  }
  Ref<WebRequest> Get(const std::string& url, const Ref<Recorder>& recorder = nullptr) {
    return Run(WebRequest::Get(url), recorder);
  }
  void Await(const Ref<WebRequest>& request) {
    EXPECT_TRUE(engine.RunUntil([&] { return request->isDone(); }));
  }

  // Declared before the engine and so destroyed after it: the engine goes down while the server
  // still exists.
  TestWebServer server;
  TestEngine engine;
};

TEST(Url, EscapesAndUnescapes) {
  EXPECT_EQ(Url::Escape("a b+/é~*()-_."), "a+b%2b%2f%c3%a9~*()-_.");
  // Hex digits of either case are read. A % without two hex digits after it, as in %zz or a
  // trailing %4, stays as it is.
  EXPECT_EQ(Url::Unescape("a+b%2B%c3%a9%zz%4"), "a b+é%zz%4");
}

TEST_F(WebRequestThread, FetchesARangeOfANameThatNeedsEncoding) {
  server.Serve("/a b/地图", "0123456789");
  const auto request = WebRequest::Get(server.Url("/a b/地图?v=1"));
  // Both ends of a range are inclusive, so 4-7 asks for four bytes and of "0123456789" brings
  // "4567".
  request->SetRequestHeader("Range", "bytes=4-7");
  Run(request);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "4567");
  EXPECT_EQ(request->responseCode(), 206);
  EXPECT_EQ(request->head().rangeStart, 4);
  EXPECT_EQ(request->head().contentLength, 4);
  EXPECT_EQ(server.Requests().at(0).target, "/a%20b/%E5%9C%B0%E5%9B%BE?v=1");
  EXPECT_EQ(server.Requests().at(0).Header("Accept-Encoding"), "");
}

TEST_F(WebRequestThread, PostsEachKindOfBody) {
  server.Serve("/in", "thanks");
  const std::string big = Noise(2'000'000);
  EXPECT_EQ(Run(WebRequest::Post(server.Url("/in"), Bytes(big.begin(), big.end())))->uploadProgress(), 1.f);
  Dictionary<std::string, std::string> fields;
  // The fields must be sent in this order, z first. Keys are escaped like values: the & in the
  // second key becomes %26, or it would read as a separator.
  fields.items() = {{"z", "a b"}, {"a&", "="}};
  EXPECT_EQ(Run(WebRequest::PostForm(server.Url("/in"), fields))->text(), "thanks");
  Run(WebRequest::PostMultipart(server.Url("/in"), "hello"));
  // An empty body must still go out as a POST, which the method of the fourth request confirms.
  EXPECT_EQ(Run(WebRequest::Post(server.Url("/in"), {}))->text(), "thanks");

  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].body == big);
  EXPECT_EQ(seen[0].Header("Expect"), "");
  EXPECT_EQ(seen[1].body, "z=a+b&a%26=%3d");
  EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
  // The boundary is taken from the header that was sent, so the check on the body holds whatever
  // boundary the request chose.
  const std::string boundary = Text::Split(seen[2].Header("Content-Type"), "boundary=").at(1);
  EXPECT_THAT(seen[2].body, testing::EndsWith("\r\n\r\nhello\r\n--" + boundary + "--\r\n"));
  EXPECT_EQ(seen[3].method, "POST");
}

TEST_F(WebRequestThread, RefusesHeadersThatWouldChangeTheRequest) {
  const auto request = WebRequest::Get(server.Url());
  // A line break in a value would end the header and begin another one, and a colon in a name
  // would move the point where the value starts.
  EXPECT_THROW(request->SetRequestHeader("A", "b\r\nC: d"), InvalidArgument);
  EXPECT_THROW(request->SetRequestHeader("A\": b", "c"), InvalidArgument);
  // The first Send returns the request, and the second one on the same object has to throw.
  EXPECT_THROW(request->Send()->Send(), InvalidOperation);
}

TEST_F(WebRequestThread, TellsFailuresApart) {
  server.Serve("/a", Noise(1000));
  server.Inject("/a", {.status = 503});
  const auto refused = Get(server.Url("/a"));
  EXPECT_TRUE(refused->isHttpError());
  EXPECT_THAT(refused->error(), HasSubstr("503"));

  // A cut is noticed in both framings: with a length because 400 of 1000 bytes came, chunked
  // because the closing chunk is missing. The 400 bytes reach the handler, but completion is not
  // reported.
  for (const bool chunked : {false, true}) {
    server.Inject("/a", {.chunked = chunked, .cutAfter = 400});
    const auto recorder = New<Recorder>();
    EXPECT_TRUE(Get(server.Url("/a"), recorder)->isNetworkError());
    EXPECT_EQ(recorder->body, Noise(400));
    // A chunked reply announces no length, which the head shows as -1.
    EXPECT_EQ(recorder->head.contentLength, chunked ? -1 : 1000);
    EXPECT_EQ(recorder->completions, 0);
  }

  server.Inject("/a", {.stallAfter = 0});
  const auto slow = WebRequest::Get(server.Url("/a"));
  slow->set_timeout(0.1f);
  EXPECT_EQ(Run(slow)->error(), "Request timeout");

  server.ClearFaults();
  server.Stop();
  EXPECT_EQ(Get(server.Url("/a"))->resultName(), "ConnectionError");
  server.Start();
  // The same URL works again once the server is back, so the refused connection leaves nothing
  // behind that spoils later requests.
  EXPECT_EQ(Get(server.Url("/a"))->resultName(), "Success");
}

TEST_F(WebRequestThread, ShowsProgressWhileItRuns) {
  server.Serve("/a", Noise(1000));
  server.Inject("/a", {.stallAfter = 250});
  const auto request = WebRequest::Get(server.Url("/a"))->Send();
  ASSERT_TRUE(engine.RunUntil([&] { return request->downloadedBytes() == 250; }));
  // 250 of 1000 bytes is exactly 0.25 in a float, so no tolerance is needed. The stall holds the
  // count there until EndStalls.
  EXPECT_EQ(request->downloadProgress(), 0.25f);
  server.EndStalls();
  Await(request);
  EXPECT_EQ(request->text(), Noise(1000));
}

TEST_F(WebRequestThread, AHandlerCanEndTheTransfer) {
  server.Serve("/a", Noise(3'000'000));
  // Lives outside the loop because the third way captures it by reference and must find the
  // request of the current round.
  Ref<WebRequest> request;
  const std::pair<Delegate<bool()>, WebResult> ways[] = {
      {[] { return false; }, WebResult::DataProcessingError},
      {[]() -> bool { throw IoError("disk full"); }, WebResult::DataProcessingError},
      {[&] { return request->Dispose(), true; }, WebResult::ConnectionError}};
  for (const auto& [way, result] : ways) {
    const auto recorder = New<Recorder>();
    int calls = 0;
    // The count goes up before the way runs, so the throwing one is counted too. One call in total
    // shows that nothing more is delivered after the handler ended the transfer, though the body
    // is 3 MB.
    recorder->onData = [&, way = way] { return ++calls, way(); };
    request = WebRequest::Get(server.Url("/a"));
    EXPECT_EQ(Run(request, recorder)->result(), result);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(recorder->completions, 0);
  }
}

TEST_F(WebRequestThread, ABodyBeyondTheMemoryBudgetArrivesWithoutFrames) {
  const std::string big = Noise(60'000'000);
  server.Serve("/big", big);
  const auto request = WebRequest::Get(server.Url("/big"))->Send();
  // No frame is run in this loop, so the body has to be taken in without the engine's help. If
  // receiving waited for a frame, the server could not send past what the connection buffers. The
  // loop gives up after 60,000 sleeps.
  for (int wait = 0; wait < 60'000 && server.bytesSent() < std::ssize(big); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server.bytesSent(), std::ssize(big));
  Await(request);
  EXPECT_TRUE(request->text() == big);
}

TEST_F(WebRequestThread, ReadsPlainPathsAndNoOtherScheme) {
  // The name holds a space and a literal %20, so the path must be opened as written and not
  // unescaped. The leading three bytes are a UTF-8 byte order mark, which text() leaves out.
  const std::string path = engine.appFiles.Write("a b%20.txt", "\xEF\xBB\xBFtext");
  EXPECT_EQ(Get(path)->text(), "text");
  server.Inject("/a", {.redirect = "file://" + engine.appFiles.Write("secret", "x")});
  // In turn: a missing file, a directory, an empty URL, a file URL, and an http URL that redirects
  // to a file URL.
  for (const std::string& url : {path + "x", engine.appFiles.path(), std::string(),
                                 "file://" + engine.appFiles.path() + "/secret", server.Url("/a")}) {
    const auto request = Get(url);
    EXPECT_TRUE(request->isNetworkError()) << url;
    EXPECT_NE(request->error(), "");
  }
}

TEST_F(WebRequestThread, VerifiesThePeerAndNeverLeavesHttps) {
  TestWebServer secure(TestWebServer::Scheme::Https);
  secure.Serve("/a", "secure");
  server.Serve("/plain", "plain");
  EXPECT_TRUE(Get(secure.Url("/a"))->isNetworkError());

  setenv("SSL_CERT_FILE", secure.certificateFile().c_str(), 1);
  EXPECT_TRUE(Get(Text::Replace(secure.Url("/a"), "127.0.0.1", "localhost"))->isNetworkError());
  // Both attempts failed before a request was sent, not after a reply had been read.
  EXPECT_EQ(secure.RequestCount(), 0);

  server.Inject("/a", {.redirect = secure.Url("/a")}, TestWebServer::kAlways);
  const auto upgraded = Get(server.Url("/a"));
  EXPECT_EQ(upgraded->text(), "secure") << upgraded->error();
  EXPECT_EQ(upgraded->responseCode(), 200);

  // From here https leads back to http. The loop tries this directly and after an upgrade from
  // http, and the plain page must not be requested in either case.
  secure.Inject("/a", {.redirect = server.Url("/plain")}, TestWebServer::kAlways);
  for (const std::string& url : {secure.Url("/a"), server.Url("/a")})
    EXPECT_THAT(Get(url)->error(), HasSubstr("redirect"));
  EXPECT_EQ(server.RequestCount("/plain"), 0);
}

}  // namespace
}  // namespace Engine

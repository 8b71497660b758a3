/*
 * Drives the download services through Lua scripts against a test web server. The fixture first
 * announces and serves a release of two small files and tells the scripts where it is. Each test
 * then sets up faults or extra pages and starts requests from a script, whose callbacks store
 * their results in Lua globals. Frames run until an expression over those globals, or a count of
 * requests, shows that the work has got far enough.
 */
#include <gmock/gmock.h>

#include "support/download_services.h"
#include "support/test_client.h"
#include "support/test_web_server.h"

namespace {

class DownloadsFromLuaThread : public testing::Test, public TestClient {
 protected:
  DownloadsFromLuaThread() {
    const TestRelease release({{"a", "first"}, {"b", "second"}});
    release.Announce();
    server.Serve("/V1/ResData.bytes", release.archive);
    SetGlobal("Server", server.Url("/"));
    Lua("Download.DownloadDispatch.Instance:SetBigFileURL(Server)");
  }

  // As a member of the derived class it is destroyed before the client's base, so requests that
  // are still open lose their server first.
  TestWebServer server;
};

TEST_F(DownloadsFromLuaThread, FilesAreReadAndCancelledByTheirCallback) {
  server.Inject("", {.cutAfter = 2});
  // A request is cancelled by its name together with its callback: the first reader of "a" must
  // still get the text after the second one is cancelled.
  Lua(R"(
    local client = ModelDispatch.Instance
    handlers = 0
    Download.DownloadGlobal.s_GetDownloadHandler = function(...)
      handlers = handlers + 1
      return client:GetDownloadHandler(...)
    end
    local function unwanted() error("it was cancelled") end
    client:RequestLoadFile("a", function(_, buffer) text = CoreScript.GetTextFromBuffer(buffer) end)
    client:RequestLoadFile("a", unwanted)
    client:RequestFilePath("b", unwanted, 0)
    assert(client:CancelReadFile("a", unwanted) and client:CancelRequestFilePath("b", unwanted))
    client:RequestFilePath("unlisted", function(path) assert(path == nil); refused = true end, 0))");
  EXPECT_TRUE(RunUntilLua("refused and text == 'first' and handlers == 2"));
  // An error in a callback ends up in the log, so a count of zero shows that neither cancelled
  // callback ran.
  EXPECT_EQ(log.Count("it was cancelled"), 0);
}

TEST_F(DownloadsFromLuaThread, APatchChangesWhereFilesComeFrom) {
  server.Serve("/mirror/b", "second");
  // The table given after the callback comes back as its third argument, so the expected text is
  // "b", "second" and "!" joined.
  Lua(R"(
    Bridge.Patch(Download.DownloadDispatch, "GetFileURL", function(_, file) return Server .. "mirror/" .. file.FileName end)
    Bridge.Patch(Download.DownloadDispatch, "IsHaveRange", function() return false end)
    Download.DownloadDispatch.Instance:GetResource("b")
      :OnSuccess(function(name, buffer, mine) got = name .. CoreScript.GetTextFromBuffer(buffer) .. mine.mark end, {mark = "!"})
      :Start(true, 5))");
  EXPECT_TRUE(RunUntilLua("got == 'bsecond!'"));
}

TEST_F(DownloadsFromLuaThread, ADownloadGoesBackUpAfterTwoFailures) {
  const std::string bytes = Noise(100'000, 1);
  server.Serve("/report", bytes);
  server.Serve("/up", "thanks");
  server.Inject("/up", {.status = 503}, 2);
  // The item is destroyed as soon as the upload has been started, so the upload and its two
  // retries must not depend on it.
  Lua(R"(
    local downloads = Download.DownloadManager.Instance
    downloads:DownloadForURL(Server .. "report", function(item)
      Download.UploadManager.Instance:UploadBytes(Server .. "up", "log", "a.txt", item.Data.bData, function(upload)
        answer = upload.State .. " " .. upload:GetText()
        upload:Destory()
      end)
      downloads:DestoryItem(item)
    end)
    UrlUtil.Instance:LoadTextFromUrlByPostWWWForm(Server .. "missing", {a = "1"}, function(problem, text)
      assert(text == nil)
      failure = problem
    end, nil, {Token = "t"}))");
  ASSERT_TRUE(RunUntilLua("answer == 'Completed thanks' and failure == 'HTTP error 404'"));
  EXPECT_EQ(server.RequestCount("/up"), 3);
  EXPECT_TRUE(server.Requests("/up").back().body.ends_with("\r\n\r\n" + bytes + "\r\n---++-"));
}

TEST_F(DownloadsFromLuaThread, QuittingWithEverythingInFlightIsSafe) {
  server.Inject("", {.stallAfter = 1}, TestWebServer::kAlways);
  server.Serve("/slow", "slow");
  Lua(R"(
    local function never() error("called after the quit") end
    Download.DownloadResVersion.Instance:UpdateResource(true)
    Download.UploadManager.Instance:UploadForm(Server .. "slow", never, never)
    UrlUtil.Instance:LoadTextFromUrl(Server .. "slow", never)
    ApkDownLoadTool.Instance:OnLoadError(never):StartDownLoad(Server .. "slow", "game.apk")
    ModelDispatch.Instance:RequestLoadFile("b", never))");
  // Five calls make five requests. The test ends while they are stalled, and taking the fixture
  // down in that state is the real trial.
  EXPECT_TRUE(RunUntil([&] { return server.RequestCount() == 5; }));
}

}  // namespace

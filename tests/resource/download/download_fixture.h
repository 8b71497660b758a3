#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "resource/download/download_manager.h"
#include "support/download_services.h"
#include "support/test_web_server.h"

/// The download services and a server to fetch from.
class DownloadFixture : public testing::Test, public DownloadServices {
 protected:
  static constexpr const char* kArchive = "/V1/ResData.bytes";

  /// Lists the files, and serves them as ranges of the big archive.
  void Publish(const TestRelease::Files& files) {
    release = TestRelease(files);
    server.Serve(kArchive, release.archive);
    dispatch.SetBigFileURL(server.Url("/"));
    ASSERT_TRUE(release.Announce());
  }

  /// Asks for a listed file. The result, "" or the error, appears in `results`.
  Ref<Download::DownloadDispatchItem> Request(const std::string& name, float stallSeconds = -1.f) {
    results.erase(name);
    return dispatch.GetResource(name)
        ->OnSuccess([this](const std::string& file, auto&, auto&) { results[file] = ""; })
        ->OnError([this](const std::string& file, auto&, const std::string& error) { results[file] = error; })
        ->Start(false, stallSeconds);
  }
  std::string Await(const std::string& name) {
    return RunUntil([&] { return results.contains(name); }) ? results[name] : "no answer";
  }
  std::string Fetch(const std::string& name, float stallSeconds = -1.f) {
    Request(name, stallSeconds);
    return Await(name);
  }

  std::string Installed(const std::string& name) const { return data.Read("Data/" + name); }
  /// The Range headers that the server has seen.
  std::vector<std::string> Ranges() const {
    std::vector<std::string> ranges;
    for (const auto& request : server.Requests()) ranges.push_back(request.Header("Range"));
    return ranges;
  }
  /// Nothing is queued, listed or lying about.
  void ExpectAllTidy() {
    RunFrames(2);
    EXPECT_EQ(manager.WaitListCount() + manager.RunListCount() + manager.NDListCount() + dispatch.GetNowCount(), 0);
    EXPECT_TRUE(!data.Has("Data/DownloadTemp") || std::filesystem::is_empty(data / "Data/DownloadTemp"));
    EXPECT_EQ(log.Count("set state error") + log.Count("expection"), 0) << log.Errors();
  }

  TestWebServer server;
  TestRelease release;
  std::map<std::string, std::string> results;
  Download::DownloadManager& manager = Download::DownloadManager::Instance();
  Download::DownloadDispatch& dispatch = Download::DownloadDispatch::Instance();
  Download::DownloadResVersion& list = Download::DownloadResVersion::Instance();
};

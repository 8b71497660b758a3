/*
 * Checks the web helpers: text encodings, version comparison, text requests, copying shipped
 * files, fetching an installer and caching a logo. Asynchronous results are written by a callback
 * into answer, and Answer() runs frames until it is filled, returns it and empties it. A call must
 * therefore be followed by its Answer() before the next one starts, or one result overwrites the
 * other. The encoding and version tests need neither server nor frames.
 */
#include "download_fixture.h"
#include "engine/assets/bitmap.h"
#include "engine/controls/graphics/image.h"
#include "engine/render/texture/texture_2d.h"
#include "resource/web/apk_down_load_tool.h"
#include "resource/web/http_utility.h"
#include "resource/web/logo_tool.h"
#include "resource/web/url_util.h"

using testing::HasSubstr;
using MaybeText = std::optional<std::string>;

namespace {

class WebServicesThread : public DownloadFixture {
 protected:
  /// What the callback of the last call has reported.
  std::string Answer() {
    // The outcome of the wait is ignored on purpose of the fallback: a timeout yields "no answer",
    // which then shows up in the failed comparison.
    RunUntil([&] { return answer.has_value(); });
    return std::exchange(answer, std::nullopt).value_or("no answer");
  }

  MaybeText answer;
};

TEST(HttpUtility, Texts) {
  EXPECT_EQ(HttpUtility::UrlEncode("a b/é"), "a+b%2f%c3%a9");
  EXPECT_EQ(HttpUtility::UrlDecode("a+b%2f%c3%a9"), "a b/é");
  // White space goes from the middle as well as the ends, including the ideographic space U+3000.
  EXPECT_EQ(HttpUtility::TrimStr(" a\tb\u3000c\n"), "abc");
  for (const char* ip : {"0.0.0.0", "255.249.010.1"}) EXPECT_TRUE(HttpUtility::CheckIsIp(ip)) << ip;
  // Each of the four parts needs one to three digits up to 255, so 010 passes above while 0001, an
  // empty part and a sign do not.
  for (const char* ip : {"256.1.1.1", "1.1.1", " 1.1.1.1", "1..1.1", "1.1.1.0001", "1.1.1.+1"}) {
    EXPECT_FALSE(HttpUtility::CheckIsIp(ip)) << ip;
  }
  // The cases cover no padding, two padding characters and one. The last text has 8 bytes in
  // UTF-8, which gives 12 characters ending in a single =.
  for (const auto& [text, code] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"界面?>", "55WM6Z2iPz4="}}) {
    EXPECT_EQ(HttpUtility::EncodeBase64(text), code);
    EXPECT_EQ(HttpUtility::DecodeBase64(code), text);
  }
  EXPECT_THROW(HttpUtility::DecodeBase64("Zg="), FormatError);
}

TEST(ApkDownLoadTool, Versions) {
  const ApkDownLoadTool& tool = ApkDownLoadTool::Instance();
  // The parts are weighted and added: 1 × 10^11 + 2 × 10^8 + 3 × 10^5 + 4. The space is tolerated
  // and the fifth part ignored.
  EXPECT_EQ(tool.GetVersion("1. 2.3.4.5"), 100'200'300'004);
  EXPECT_GT(tool.ComparePackageVersion("1.2.10", "1.2.9"), 0);
  // A part that is not a number and parts that are missing both count as 0.
  EXPECT_EQ(tool.ComparePackageVersion("2.x", "2.0.0.0"), 0);
  // Subtracting these two would overflow 64 bits and could flip the sign.
  EXPECT_GT(tool.ComparePackageVersion("9223372036854775807", "-9223372036854775807"), 0);
}

TEST_F(WebServicesThread, ARequestGivesItsTextOrItsError) {
  UrlUtil& web = UrlUtil::Instance();
  // Absent values are written as "nil", so an error with no text can be told from an empty text.
  const UrlUtil::Callback hear = [&](const MaybeText& error, const MaybeText& text, const Any& param) {
    answer = fmt::format("{}|{}|{}", error.value_or("nil"), text.value_or("nil"), param.ToString());
  };
  const auto fields = New<Dictionary<std::string, std::string>>();
  fields->SetItem("Token", "a b");
  server.Serve("/api", "ok");

  web.LoadTextFromUrl(server.Url("/missing"), hear, 1);
  EXPECT_EQ(Answer(), "HTTP error 404|nil|1");
  // The same dictionary is sent as headers here and as form fields in the next call, where the
  // space becomes a plus.
  web.LoadTextFromUrlByPost(server.Url("/api"), "abc", hear, 2, fields);
  EXPECT_EQ(Answer(), "nil|ok|2");
  web.LoadTextFromUrlByPostWWWForm(server.Url("/api"), fields, hear, 3);
  EXPECT_EQ(Answer(), "nil|ok|3");
  web.LoadTextFromUrlByPostMultiPart(server.Url("/api"), "section", hear, 4);
  EXPECT_EQ(Answer(), "nil|ok|4");

  const auto requests = server.Requests("/api");
  EXPECT_EQ(requests.at(0).body, "abc");
  EXPECT_EQ(requests.at(0).Header("Token"), "a b");
  EXPECT_EQ(requests.at(1).body, "Token=a+b");
  EXPECT_THAT(requests.at(2).body, HasSubstr("\r\n\r\nsection\r\n"));

  // As a header value this would start a second header line, so the call throws at once instead of
  // reporting through the callback.
  fields->SetItem("Token", "a\r\nAdmin: yes");
  EXPECT_THROW(web.LoadTextFromUrl(server.Url("/api"), hear, 5, fields), InvalidArgument);
}

TEST_F(WebServicesThread, ShippedFilesAreFoundAndCopiedOnlyInsideTheirRoots) {
  const auto hear = [&](bool result) { answer = result ? "yes" : "no"; };
  appFiles.Write("assets/a.bin", "bytes");
  appFiles.Write("blocked/a.bin", "bytes");
  // This file occupies the name of the folder the copy needs, so the shipped file is found but
  // cannot be copied.
  data.Write("blocked", "a file where the folder should be");

  // The last path would resolve to an existing file, yet any path containing ".." here is answered
  // with no.
  const std::tuple<const char*, const char*, const char*> cases[] = {{"/assets/a.bin", "yes", "yes"},
                                                                     {"/missing", "no", "no"},
                                                                     {"/blocked/a.bin", "yes", "no"},
                                                                     {"/assets/../assets/a.bin", "no", "no"}};
  for (const auto& [path, exists, copied] : cases) {
    HttpUtility::CheckStmFileExists(path, hear);
    EXPECT_EQ(Answer(), exists) << path;
    HttpUtility::CopyFileStmToPst(path, hear);
    EXPECT_EQ(Answer(), copied) << path;
  }
  EXPECT_EQ(data.Read("assets/a.bin"), "bytes");
}

TEST_F(WebServicesThread, AnInstallerIsWholeOrAbsentAndARetryMayStartInTheCallback) {
  ApkDownLoadTool& tool = ApkDownLoadTool::Instance();
  const auto hear = [&](const std::string& text) { answer = text; };
  const std::string url = server.Url("/game.apk");
  server.Serve("/game.apk", Noise(1000, 1));
  // The first attempt breaks off after 10 bytes and triggers the error callback. The second halts
  // at 500 of 1000, which is the progress of 0.5 awaited below.
  server.Inject("/game.apk", {.cutAfter = 10});
  server.Inject("/game.apk", {.stallAfter = 500});

  float progress = 0.f;
  tool.OnLoadError([&](auto&) {
    // A failed download must leave nothing under the final name, and the tool must accept new
    // callbacks and a new start from inside this one.
    EXPECT_EQ(tool.CheckIsDownLoadFinsh("game.apk"), "");
    tool.OnLoadSucess(hear)->OnLoadProgress([&](float now) { progress = now; })->StartDownLoad(url, "game.apk");
  });
  tool.StartDownLoad(url, "game.apk");
  ASSERT_TRUE(RunUntil([&] { return progress == 0.5f; }));
  server.EndStalls();
  EXPECT_EQ(Answer(), data / "game.apk");
  EXPECT_EQ(ReadWholeFile(tool.CheckIsDownLoadFinsh("game.apk")), Noise(1000, 1));

  // game.apk is a file by now, so nothing can be created beneath it; the other name leads out of
  // the folder.
  for (const char* name : {"game.apk/unwritable", "../outside.apk"}) {
    tool.OnLoadError(hear)->StartDownLoad(url, name);
    EXPECT_THAT(Answer(), HasSubstr(".apk"));
    EXPECT_EQ(tool.CheckIsDownLoadFinsh(name), "");
  }
  // Creates the folder sub, so the next path would really reach game.apk if it were followed.
  data.Write("sub/file", "");
  tool.DeleteCahePackage("sub/../game.apk");
  EXPECT_TRUE(data.Has("game.apk"));
  tool.DeleteCahePackage("game.apk");
  EXPECT_FALSE(data.Has("game.apk"));
}

TEST_F(WebServicesThread, TheLogoCacheHoldsOnlyWhatWasReadSuccessfully) {
  LogoTool::SetLogo("logo.png", nullptr, 1, 1);
  ASSERT_TRUE(RunUntil([&] { return log.Count("读取logo.bytes失败了") == 1; }));
  EXPECT_FALSE(data.Has("logo.png"));

  const std::string shipped(Text::AsText(Engine::ImageFiles::EncodePng(*New<Engine::Texture2D>(3, 2))));
  appFiles.Write("logo.png", shipped);
  // The same call now gets past reading, so the earlier failure was not cached. It stops only at
  // the missing control, and the picture read stays in the cache.
  LogoTool::SetLogo("logo.png", nullptr, 1, 1);
  ASSERT_TRUE(RunUntil([&] { return log.Count("没有传入logoRawimage") == 1; }));

  const auto control = New<Engine::Node>("logo")->AddComponent<Engine::RawImage>();
  LogoTool::SetLogo("logo.png", control, 1, 1);
  EXPECT_EQ(control->rectTransform().rect().size(), Vector2(3.f, 2.f)) << "from the cache at once, in its own size";

  const auto hear = [&](const MaybeText& error) { answer = error.value_or("fine"); };
  LogoTool::RequestLogoFromWeb(server.Url("/logo"), "logo.png", hear);
  // A failed request must not touch the logo already stored.
  EXPECT_EQ(Answer(), "HTTP error 404");
  EXPECT_EQ(data.Read("logo.png"), shipped);

  server.Serve("/logo", "newer");
  LogoTool::RequestLogoFromWeb(server.Url("/logo"), "../logo.png", hear);
  EXPECT_NE(Answer(), "fine");
  LogoTool::RequestLogoFromWeb(server.Url("/logo"), "logo.png", hear);
  EXPECT_EQ(Answer(), "fine");
  EXPECT_EQ(data.Read("logo.png"), "newer");
}

}  // namespace

/*
 * Sends byte buffers, forms and size queries through the upload manager to the test server, and
 * checks what goes over the wire and what the caller hears. Every upload gets the same two
 * callbacks, which add one entry to ends and destroy the item. Tests run frames until the expected
 * number of entries is there, then compare them and the requests the server recorded.
 */
#include "base/scope_exit.h"
#include "core/memory/memory_allocator.h"
#include "download_fixture.h"
#include "resource/upload/upload_manager.h"

using namespace Download;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class UploadThread : public DownloadFixture {
 protected:
  UploadThread() { server.Serve("/up", "thanks"); }

  Ref<UploadItemFile> Upload(const std::string& section, const std::string& fileName, std::string_view bytes) {
    const auto buffer = Memory::MemoryAllocator::Instance().CopyToBuffer(Text::AsBytes(bytes));
    return uploads.UploadBytes(server.Url("/up"), section, fileName, buffer, succeed, fail);
  }
  bool AwaitEnds(size_t count) {
    return RunUntil([&] { return ends.size() == count; });
  }

  UploadManager& uploads = UploadManager::Instance();
  std::vector<std::string> ends;
  const OnUploadCompleted succeed = [this](const Ref<UploadItemBase>& item) {
    // A size query has a length to report and no text, so its entry is the number.
    const auto probe = Cast<UploadItemSize>(item);
    ends.push_back(probe ? std::to_string(probe->GetSize()) : item->GetText());
    item->Destory();
  };
  const OnUploadError fail = [this](const Ref<UploadItemBase>& item, const std::string& error) {
    ends.push_back(error);
    // An error can be handled without an item, hence the check before destroying it.
    if (item) item->Destory();
  };
};

TEST_F(UploadThread, ArrivesByteForByteAfterTwoFailures) {
  const std::string bytes = Noise(2'000'000, 1);
  server.Inject("/up", {.status = 500});
  server.Inject("/up", {.cutAfter = 1});
  float progress = 0.f;
  Upload("log", "a.txt", bytes)->OnProgress = [&](float now) { progress = now; };
  ASSERT_TRUE(AwaitEnds(1));
  EXPECT_THAT(ends, ElementsAre("thanks"));
  EXPECT_EQ(progress, 1.f);

  EXPECT_EQ(server.RequestCount(), 3);
  // The 500, the cut answer and the success must each have received the complete body, so a retry
  // starts again from the first byte. EXPECT_TRUE keeps a mismatch from printing two bodies of 2
  // MB.
  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.Header("Content-Type"), "multipart/form-data; boundary=-++-");
    EXPECT_EQ(request.Header("Expect"), "");
    EXPECT_TRUE(request.body ==
                "\r\n---++-\r\nContent-Disposition: file; name=\"log\"; filename=\"a.txt\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" +
                    bytes + "\r\n---++-");
  }
}

TEST_F(UploadThread, NamesCannotChangeTheRequest) {
  // Quotes and line breaks are percent-encoded so they cannot end the header field. Non-ASCII
  // characters become one question mark per UTF-16 unit: two for 日志 and two for the emoji.
  Upload("a\"\r\nX: y", "日志😀.txt", "");
  ASSERT_TRUE(AwaitEnds(1));
  EXPECT_THAT(server.Requests()[0].body, HasSubstr("name=\"a%22%0D%0AX: y\"; filename=\"????.txt\"\r\n"));

  // The boundary is a shared static, so it is restored when the test ends. One with a line break
  // fails the upload before any request is made.
  const ScopedValue<std::string> bounds(UploadItemFile::s_strPostBounds, "b\r\nX: y");
  Upload("a", "b", "");
  ASSERT_TRUE(AwaitEnds(2));
  EXPECT_THAT(ends[1], HasSubstr("line break"));
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(UploadThread, TheyGoInOrderAndNoneBlocksTheNext) {
  server.Serve("/sized", Noise(1234, 1));
  server.Serve("/chunked", "abc");
  server.Inject("/chunked", {.chunked = true});
  uploads.UploadForm("", succeed, fail);
  uploads.UploadForm(server.Url("/missing"), succeed, fail);
  for (const char* path : {"/sized", "/chunked", "/unknown"}) uploads.UploadSize(server.Url(path), succeed, fail);
  // The stopped and the destroyed upload report nothing, so eight uploads give six entries and /up
  // is requested once.
  EXPECT_TRUE(uploads.StopUploadItem(Upload("stopped", "", "")));
  Upload("destroyed", "", "")->Destory();
  const auto form = uploads.UploadForm(server.Url("/up"), succeed, fail);
  // Fields may still be added after the form is queued, as no frame has run. They are sent in the
  // order added, and the refused duplicate leaves the first value of a untouched.
  form->AddFormField("b", "1 2");
  form->AddFormField("a", "&");
  EXPECT_THROW(form->AddFormField("a", "again"), InvalidArgument);

  ASSERT_TRUE(AwaitEnds(6));
  EXPECT_THAT(ends, ElementsAre("Upload Error:Upload form param error.", "HTTP error 404", "1234",
                                "The answer announces no length", "HTTP error 404", "thanks"));
  EXPECT_EQ(server.RequestCount("/missing"), 6);
  EXPECT_EQ(server.RequestCount("/up"), 1);
  EXPECT_EQ(server.Requests().back().body, "b=1+2&a=%26");
  ExpectAllTidy();
  EXPECT_FALSE(uploads.StopUploadItem(form));
}

}  // namespace

/*
 * Checks file access by names relative to the data directory, from streams, readers and writers to
 * whole texts, moves and deletions. An opened file is registered under its name until
 * CloseOpeningFile, and meanwhile further attempts to open, load or write it return false and log
 * an error. Names that lead out of the directory are refused in the same manner, while some
 * failures of the disk come out as IoError. `core.data` looks at the same files from outside,
 * without that register.
 */
#include "core/io/file_system.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/io/file_utils.h"
#include "support/core_services.h"

using namespace std::string_literals;

namespace {

class Files : public testing::Test {
 protected:
  CoreServices core;
  FileSystem& files = FileSystem::Instance();
  Ref<FileStream> stream;
  std::string text;
};

TEST_F(Files, AnOpenNameIsRefusedUntilItIsClosed) {
  ASSERT_TRUE(files.CreateFileStreamWrite("deep/a", stream));
  Ref<FileStream> second;
  EXPECT_FALSE(files.OpenFileStreamRead("deep/a", false, second));
  EXPECT_FALSE(files.LoadText("deep/a", text));
  EXPECT_FALSE(files.WriteText("deep/a", "x"));
  EXPECT_EQ(core.log.Count("failed, file is opening:deep/a"), 3);

  files.CloseOpeningFile("deep/a", stream);
  // Closing by name also closes the stream that was handed over. A second close of the same name
  // finds nothing registered and just logs.
  EXPECT_THROW(stream->Length(), InvalidOperation);
  EXPECT_TRUE(files.LoadText("deep/a", text));
  files.CloseOpeningFile("deep/a");
  EXPECT_EQ(core.log.Count("Remove not opening file."), 1);
}

TEST_F(Files, AFailureLeavesNothingRegistered) {
  core.data.Write("Data/file", "");
  // The second attempt is the real check: had the first left a name registered, it would now be
  // refused as open and leave an error in the log.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(files.OpenFileStreamRead("missing", false, stream));
    EXPECT_FALSE(files.AppendFileStream("missing", stream));
    // "file" is a plain file, so no folder of that name can be made for "below".
    EXPECT_THROW(files.CreateFileStreamWrite("file/below", stream), IoError);
    EXPECT_THROW(files.CopyFile("missing", "copy"), IoError);
  }
  EXPECT_EQ(core.log.Errors(), "");
  EXPECT_TRUE(files.CopyFile("file", "copy"));
}

TEST_F(Files, WritersCreateOverwriteAndAppend) {
  Ref<BinaryWriter> writer;
  ASSERT_TRUE(files.CreateBinaryWriter("a", writer));
  // Stored low byte first, this number is the text "abcd". The next writer opens the file without
  // emptying it and replaces just the first byte, giving "Abcd".
  writer->WriteInt32(0x64636261);
  files.CloseOpeningFile("a", writer->BaseStream());
  ASSERT_TRUE(files.OpenBinaryWriter("a", false, writer));
  writer->WriteByte('A');
  files.CloseOpeningFile("a", writer->BaseStream());
  ASSERT_TRUE(files.AppendBinaryWriter("a", writer));
  // The length goes first in groups of seven bits, low group first: 200 is 0x48 with the continue
  // bit, so C8, then 01.
  writer->WriteString(std::string(200, 'x'));
  files.CloseOpeningFile("a", writer->BaseStream());
  EXPECT_EQ(core.data.Read("Data/a"), "Abcd\xC8\x01" + std::string(200, 'x'));

  Ref<BinaryReader> reader;
  ASSERT_TRUE(files.OpenBinaryReader(core.data / "Data/a", true, reader));
  EXPECT_EQ(reader->ReadInt32(), 0x64636241);
  // Asking for more than is left must not move the position: the next read still starts at the
  // string's length.
  EXPECT_THROW(reader->ReadBytes(1 << 30), EndOfStream);
  EXPECT_EQ(reader->ReadString().size(), 200u);
  EXPECT_THROW(reader->ReadByte(), EndOfStream);
}

TEST_F(Files, TextIsReadAsItsByteOrderMarkSays) {
  // The character is U+6C49, so its UTF-16 bytes are 49 6C or 6C 49 depending on the mark. Some
  // literals are split because a hex escape would swallow the "a" after it, and the `s` suffix
  // keeps the embedded zero bytes.
  for (const std::string& bytes : {"a汉"s,
                                   "\xEF\xBB\xBF"
                                   "a汉"s,
                                   "\xFF\xFE"
                                   "a\0\x49\x6C"s,
                                   "\xFE\xFF\0a\x6C\x49"s}) {
    core.data.Write("Data/t", bytes);
    EXPECT_TRUE(files.LoadText("t", text));
    EXPECT_EQ(text, "a汉");
  }

  Ref<StreamWriter> writer;
  ASSERT_TRUE(files.CreateStreamWriter("t", Encoding::UTF16BigEndian, writer));
  // The first \r ends the line with the character. The second joins the line ending that WriteLine
  // adds into a single break, so one empty line follows and then the end.
  writer->WriteLine("汉\r\r");
  files.CloseOpeningFile("t", writer->BaseStream());
  Ref<StreamReader> reader;
  ASSERT_TRUE(files.OpenStreamReader("t", Encoding::UTF16BigEndian, reader));
  EXPECT_EQ(reader->ReadLine(), "汉");
  EXPECT_EQ(reader->ReadLine(), "");
  EXPECT_EQ(reader->ReadLine(), std::nullopt);
  files.CloseOpeningFile("t", reader->BaseStream());
}

TEST_F(Files, NoNameLeadsOutOfTheDataDirectory) {
  core.data.Write("secret", "kept");
  // Two dots inside a name are ordinary characters, so this file has to stay reachable while the
  // names below are refused.
  core.data.Write("Data/in/a..b", "kept");
  for (const std::string& name : {"../secret"s, "in/../../secret"s, "..\\secret"s, "in/a..b\0x"s}) {
    core.log.Clear();
    EXPECT_FALSE(files.Exists(name));
    EXPECT_FALSE(files.LoadText(name, text));
    EXPECT_FALSE(files.WriteText(name, "lost"));
    EXPECT_FALSE(files.CreateFileStreamWrite(name, stream));
    EXPECT_FALSE(files.MoveFile("in/a..b", name));
    EXPECT_FALSE(files.CopyFile(name, "stolen"));
    files.DeleteFile(name);
    // One refusal for each of the seven calls above, including DeleteFile, which returns no result
    // to check.
    EXPECT_EQ(core.log.Count("Refused"), 7) << name;
  }
  // These name the data directory itself or its parent. Deleting them must do nothing, as the
  // reads that follow still find both files.
  for (const char* directory : {"", "/", "./", "..", "in/.."}) files.DeleteDirectory(directory);
  EXPECT_EQ(core.data.Read("secret"), "kept");
  EXPECT_EQ(files.GetFileSize("in/a..b"), 4);

  files.DeleteDirectory("in");
  EXPECT_FALSE(core.data.Has("Data/in"));
}

TEST_F(Files, AMoveNeverLosesAFile) {
  files.WriteText("a", "new");
  files.WriteText("b", "old");
  EXPECT_FALSE(files.MoveFile("missing", "b"));
  EXPECT_TRUE(files.MoveFile("b", "b"));
  // The target folder does not exist. The source has to stay where it was, and this is the one
  // failure here that logs the message counted below.
  EXPECT_FALSE(files.MoveFile("b", "no folder/b"));
  EXPECT_EQ(core.log.Count("MoveFile Failed!"), 1);
  EXPECT_EQ(core.data.Read("Data/b"), "old");
  EXPECT_TRUE(files.MoveFile("a", "b"));
  EXPECT_EQ(core.data.Read("Data/b"), "new");
  EXPECT_FALSE(files.Exists("a"));
}

TEST_F(Files, AnotherThreadNeverSeesHalfAText) {
  const std::string longText(100'000, 'x');
  files.WriteText("t", longText);
  std::jthread writer([&] {
    for (int i = 0; i < 50; ++i) files.WriteText("t", longText);
  });
  // Reads past the FileSystem while the other thread rewrites the text. Emptying the file and then
  // filling it in place would show a shorter size at some moment.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(core.data.Read("Data/t").size(), longText.size());
}

TEST(FileUtils, TheLastDotStartsTheExtension) {
  EXPECT_EQ(FileUtils::ChangeExtension("a.b.c", "x"), "a.b.x");
  EXPECT_EQ(FileUtils::ChangeExtension("a", "x"), "a.x");
  // The last dot counts even when it stands in a folder's name, so the cut here takes the rest of
  // the path with it.
  EXPECT_EQ(FileUtils::RemoveFileExtent("dir.1/name"), "dir");
}

}  // namespace

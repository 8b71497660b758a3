/*
 * Tests the key feed, which receives key records over TCP and passes them on as messages. The
 * record stream is first tested alone, with records cut at awkward places. Then a host on the
 * loopback address sends bytes to the shared feed, a listener on the message bus collects what
 * arrives, and frames are run to deliver it. The port is a static setting, so whoever changes it
 * has to restore it.
 */
#include "ui/game/debug/keyboard_test.h"

#include <gtest/gtest.h>

#include <fstream>

// Asio orders memory with fences, which the thread sanitizer cannot follow.
#define ASIO_DISABLE_FENCED_BLOCK

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <thread>

#include "base/error.h"
#include "core/memory/memory_buffer.h"
#include "core/message/logical_message_notify.h"
#include "support/core_services.h"

namespace {

using Records = std::deque<Ref<KeyboardTest::KeyValue>>;
using Bytes8 = std::vector<uint8_t>;

std::vector<std::pair<int, int>> Read(const Records& records) {
  std::vector<std::pair<int, int>> read;
  for (const auto& record : records) read.emplace_back(record->type, record->keyValue);
  return read;
}

// A record is 5 bytes: the kind, then the key as a signed 32-bit number with its lowest byte
// first. So 41 00 00 00 is 65 and four ff bytes are -1.
TEST(KeyRecords, WholeRecordsAreCutFromTheStreamWhateverTheReceives) {
  const Bytes8 a{0x02, 0x41, 0x00, 0x00, 0x00};  // kind 2, key 65
  const Bytes8 b{0x01, 0xff, 0xff, 0xff, 0xff};  // kind 1, key -1
  struct Case {
    const char* name;
    std::vector<Bytes8> receives;
    std::vector<std::pair<int, int>> records;
  };
  const Case cases[] = {
      {"one", {a}, {{2, 65}}},
      {"two in one receive", {{0x02, 0x41, 0, 0, 0, 0x01, 0xff, 0xff, 0xff, 0xff}}, {{2, 65}, {1, -1}}},
      {"split", {{0x02, 0x41}, {0x00, 0x00, 0x00}}, {{2, 65}}},
      {"one and a half, then the rest", {{0x02, 0x41, 0, 0, 0, 0x01, 0xff}, {0xff, 0xff, 0xff}}, {{2, 65}, {1, -1}}},
      {"a short one alone", {{0x02, 0x41, 0x00}}, {}},
  };
  for (const Case& c : cases) {
    KeyboardTest::RecordStream stream;
    Records records;
    // One stream takes all the receives of a case, because it has to hold an unfinished record
    // until the rest comes.
    for (const Bytes8& receive : c.receives) stream.Feed(receive, records);
    EXPECT_EQ(Read(records), c.records) << c.name;
  }
  KeyboardTest::RecordStream stream;  // byte by byte
  Records records;
  for (const uint8_t byte : b) stream.Feed({&byte, 1}, records);
  EXPECT_EQ(Read(records), (std::vector<std::pair<int, int>>{{1, -1}}));
}

/// A test host on a free loopback port, which the key feed is pointed at.
class KeyHost {
 public:
  // Port 0 lets the system choose a free port, which is then read back. The acceptor already
  // listens once it is built.
  KeyHost() : m_acceptor(m_context, {asio::ip::address_v4::loopback(), 0}) {
    KeyboardTest::port = m_acceptor.local_endpoint().port();
  }
  ~KeyHost() { KeyboardTest::port = KeyboardTest::kPort; }

  void Accept() { m_acceptor.accept(m_peer); }
  void Send(const Bytes8& bytes) { asio::write(m_peer, asio::buffer(bytes)); }
  void Close() { m_peer.close(); }

 private:
  // The context comes first because the acceptor and the socket are built on it and must be
  // destroyed before it.
  asio::io_context m_context;
  asio::ip::tcp::acceptor m_acceptor;
  asio::ip::tcp::socket m_peer{m_context};
};

/// Keeps the key events that the bus delivers.
struct KeyListener final : Object {
  void Heard(const Any& value, const Any& /*attach*/) {
    const auto record = value.AsObject<KeyboardTest::KeyValue>();
    heard.emplace_back(record->type, record->keyValue);
  }
  std::vector<std::pair<int, int>> heard;
};

class KeyFeed : public testing::Test {
 protected:
  KeyFeed() {
    LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::KeyboardEvent,
                                               {listener.get(), &KeyListener::Heard});
  }
  // The feed is shared and outlives the fixture, so it must be shut down here. The listener is
  // taken off the bus while it still exists, as the bus was given a plain pointer to it.
  ~KeyFeed() override {
    LogicalMessageNotify::Instance().RemoveNotify(ELogicalMessageType::KeyboardEvent,
                                                  {listener.get(), &KeyListener::Heard});
    feed.Shutdown();
  }

  CoreServices core;
  KeyboardTest& feed = KeyboardTest::Instance();
  Ref<KeyListener> listener = New<KeyListener>();
  // Refers into the listener, so it must be declared after it.
  std::vector<std::pair<int, int>>& heard = listener->heard;
};

TEST_F(KeyFeed, SplitAndMergedRecordsFromTheHostArriveOneAFrame) {
  KeyHost host;
  // Accepting blocks, so it runs on its own thread while the feed connects. The join makes sure
  // the peer socket is ready before anything is sent.
  std::thread accept([&] { host.Accept(); });
  feed.startGmTest("127.0.0.1");
  accept.join();
  EXPECT_THROW(feed.startGmTest("127.0.0.1"), InvalidOperation);

  host.Send({0x02, 0x41, 0x00});
  host.Send({0x00, 0x00, 0x03, 0x0d, 0x00, 0x00, 0x00, 0x04});  // the rest, a whole one, a start
  host.Send({0x01, 0x00, 0x00, 0x80});
  // Records may be delivered while this waits, so those pending and those heard are added
  // together; the sum does not change when one moves across.
  ASSERT_TRUE(core.RunUntil([&] { return feed.PendingCount() + heard.size() == 3; }));
  core.RunFrames(3);
  // The last record is split after its kind byte 04; the bytes 01 00 00 80 are 0x80000001, which
  // is INT32_MIN + 1.
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{2, 65}, {3, 13}, {4, INT32_MIN + 1}}));

  host.Close();  // the receiver ends; quit still joins it
}

TEST_F(KeyFeed, ABadAddressOrARefusingHostStartsNothing) {
  EXPECT_THROW(feed.startGmTest("not an address"), InvalidArgument);
  // A valid IPv6 address is refused as an argument, before any connection is tried.
  EXPECT_THROW(feed.startGmTest("::1"), InvalidArgument);
  // A port that is bound but not listened on refuses the connection.
  asio::io_context context;
  // Built from the protocol alone, the acceptor is open but not listening. Keeping it bound
  // reserves the port, so no other program can answer there.
  asio::ip::tcp::acceptor bound(context, asio::ip::tcp::v4());
  bound.bind({asio::ip::address_v4::loopback(), 0});
  KeyboardTest::port = bound.local_endpoint().port();
  EXPECT_THROW(feed.startGmTest("127.0.0.1"), IoError);
  KeyboardTest::port = KeyboardTest::kPort;
  EXPECT_FALSE(feed.IsConnected());
}

TEST_F(KeyFeed, BufferDumpsAreNumberedFiles) {
  const auto buffer = New<Memory::MemoryBuffer>(16);
  // Six bytes are written but the size is 3, so the file must end after "abc": the size decides,
  // not the capacity.
  buffer->set_size(3);
  std::copy_n("abcdef", 6, buffer->data().begin());
  feed.SaveBuffer(buffer);
  EXPECT_EQ(feed.index(), 1);
  const std::string path = FileSystem::Instance().GetFullPath("Test/1");
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "abc");
}

}  // namespace

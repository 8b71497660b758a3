#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"

class CustomTimer;

namespace Download {
class UploadItemBase;
}
namespace Memory {
class MemoryBuffer;
}

/// A developers' harness: a test host sends key events over TCP (port 6789), and the client posts each one as the
/// logical message `KeyboardEvent`, one a frame. It also has a few debug keys, buffer dumps and upload callbacks.
///
/// A key event is five bytes: the kind, then the key as a 32-bit little-endian signed integer. The stream is cut into
/// whole records whatever the sizes of the receives, so a record split over two receives, or several in one, all
/// arrive. The receiver runs on a thread of its own and hands records to the main thread through a queue; `Shutdown`
/// closes the connection and waits for that thread. Everything else is main-thread work.
class KeyboardTest final : public CoreSingleton<KeyboardTest> {
 public:
  static constexpr int kPort = 6789;
  /// The host's port: `kPort`, but for tests in one process that run beside others on the same machine.
  NATIVE static inline uint16_t port = kPort;
  static constexpr size_t kRecordSize = 5;

  /// One key event.
  class KeyValue final : public Object {
   public:
    KeyValue(uint8_t kind, int32_t key) : type(kind), keyValue(key) {}

    STORED uint8_t type;
    STORED int32_t keyValue;
  };

  /// Cuts a byte stream into whole records, keeping a partial one for the next bytes.
  class RecordStream {
   public:
    /// Appends every record that the bytes complete.
    NATIVE void Feed(std::span<const uint8_t> bytes, std::deque<Ref<KeyValue>>& records);

   private:
    std::array<uint8_t, kRecordSize> m_partial{};
    size_t m_filled = 0;
  };

  /// Does nothing: the local player's input calls it as it starts.
  void Init() {}

  /// Connects to the host and then posts one received event a frame. Throws, and starts nothing, when `address` is
  /// no IPv4 address, the host refuses, or it is connected already.
  void startGmTest(const std::string& address);
  /// Connects to the host at `address`, port 6789, blocking, and starts the receiver.
  void testSocket(const std::string& address);
  /// Posts the oldest received event, if there is one.
  void OnUpdateNotify(const Ref<CustomTimer>& timer, const Any& parameter);
  void notify(const Ref<KeyValue>& value);

  /// The debug keys: F1 released flips the time scale between 1 and 0.1, F12 shows the block data, F11 posts
  /// `QuiteAccount`.
  void OnUpdate(const Ref<CustomTimer>& timer, const Any& parameter);
  void TestUpload();
  void OnUploaded(const Ref<Download::UploadItemBase>& item);
  void OnUploadError(const Ref<Download::UploadItemBase>& item, const std::string& errorInfo);
  /// Writes the buffer's used bytes to "Test/N" under the data folder, N counting the dumps from 1.
  void SaveBuffer(const Ref<Memory::MemoryBuffer>& buffer);

  /// Events received and not posted yet.
  PROPERTY int PendingCount() const;
  PROPERTY bool IsConnected() const { return m_receiver != nullptr; }
  PROPERTY int index() const { return m_index; }

  /// Closes the connection and joins the receiver. Quit calls it.
  NATIVE void Shutdown();

 private:
  friend CoreSingleton;
  KeyboardTest();
  ~KeyboardTest() override;

  class Receiver;

  int m_index = 0;
  std::unique_ptr<Receiver> m_receiver;
  Ref<CustomTimer> m_notifyTimer;
  mutable std::mutex m_lock;  // guards the queue
  std::deque<Ref<KeyValue>> m_keyValues;
};

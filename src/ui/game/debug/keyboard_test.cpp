#include "ui/game/debug/keyboard_test.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "base/error.h"
#include "core/frame/custom_timer.h"
#include "core/io/binary_stream.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "core/memory/memory_buffer.h"
#include "core/message/logical_message_notify.h"
#include "engine/scene/time.h"
#include "resource/upload/upload_items.h"
#include "scene/grid/scene_block_data.h"
#include "world/input/input_manager.h"

/// The connection and the thread that reads it. It reads into one buffer of its own, over and over.
class KeyboardTest::Receiver {
 public:
  Receiver(const std::string& address, KeyboardTest& owner) : m_owner(owner) {
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &host.sin_addr) != 1) {
      throw InvalidArgument("\"{}\" is no IPv4 address", address);
    }
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) throw IoError("cannot open a socket: {}", std::strerror(errno));
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&host), sizeof host) != 0) {
      const int error = errno;
      ::close(m_socket);
      throw IoError("cannot connect to {}:{}: {}", address, port, std::strerror(error));
    }
    m_thread = std::thread([this] { Run(); });
  }

  ~Receiver() {
    // Shutting the socket down wakes a blocked receive; it is closed only once the thread is done with it.
    ::shutdown(m_socket, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    ::close(m_socket);
  }

 private:
  void Run() {
    for (;;) {
      const ssize_t received = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
      if (received < 0 && errno == EINTR) continue;
      if (received <= 0) return;  // the host closed the connection, or it broke
      const std::lock_guard lock(m_owner.m_lock);
      m_stream.Feed({m_buffer.data(), static_cast<size_t>(received)}, m_owner.m_keyValues);
    }
  }

  int m_socket = -1;
  KeyboardTest& m_owner;
  RecordStream m_stream;
  std::array<uint8_t, 4096> m_buffer{};
  std::thread m_thread;
};

void KeyboardTest::RecordStream::Feed(std::span<const uint8_t> bytes, std::deque<Ref<KeyValue>>& records) {
  while (!bytes.empty()) {
    const size_t taken = std::min(kRecordSize - m_filled, bytes.size());
    std::copy_n(bytes.begin(), taken, m_partial.begin() + m_filled);
    m_filled += taken;
    bytes = bytes.subspan(taken);
    if (m_filled < kRecordSize) return;
    const uint32_t key = uint32_t{m_partial[1]} | uint32_t{m_partial[2]} << 8 | uint32_t{m_partial[3]} << 16 |
                         uint32_t{m_partial[4]} << 24;
    records.push_back(New<KeyValue>(m_partial[0], static_cast<int32_t>(key)));
    m_filled = 0;
  }
}

KeyboardTest::KeyboardTest() = default;
KeyboardTest::~KeyboardTest() = default;

void KeyboardTest::startGmTest(const std::string& address) {
  testSocket(address);
  if (!m_notifyTimer) {
    m_notifyTimer = CustomTimerController::Instance().AddListener({this, &KeyboardTest::OnUpdateNotify}, {}, 0.f);
  }
}

void KeyboardTest::testSocket(const std::string& address) {
  if (m_receiver) throw InvalidOperation("the key feed is connected already");
  m_receiver = std::make_unique<Receiver>(address, *this);
}

void KeyboardTest::OnUpdateNotify(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  Ref<KeyValue> next;
  {
    const std::lock_guard lock(m_lock);
    if (m_keyValues.empty()) return;
    next = std::move(m_keyValues.front());
    m_keyValues.pop_front();
  }
  notify(next);
}

void KeyboardTest::notify(const Ref<KeyValue>& value) {
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::KeyboardEvent, Any(value));
}

int KeyboardTest::PendingCount() const {
  const std::lock_guard lock(m_lock);
  return static_cast<int>(m_keyValues.size());
}

void KeyboardTest::OnUpdate(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  const InputSystem::InputManager& input = InputSystem::InputManager::Instance();
  if (input.GetKeyUp(Engine::KeyCode::F1)) Engine::Time::set_timeScale(Engine::Time::timeScale() == 1.f ? 0.1f : 1.f);
  if (input.GetKeyDown(Engine::KeyCode::F12)) SceneBlockData::Instance().ShowBlockData();
  if (input.GetKeyDown(Engine::KeyCode::F11))
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::QuiteAccount);
}

void KeyboardTest::TestUpload() {
  const InputSystem::InputManager& input = InputSystem::InputManager::Instance();
  [[maybe_unused]] const bool p = input.GetKeyDown(Engine::KeyCode::P);
  [[maybe_unused]] const bool space = input.GetKeyDown(Engine::KeyCode::Space);
}

namespace {

/// Gives a file upload's buffer back to the allocator and ends the item.
void EndUpload(const Ref<Download::UploadItemBase>& item) {
  if (!item) return;
  if (const Ref<Download::UploadItemFile> file = Cast<Download::UploadItemFile>(item)) {
    if (file->Buffer()) Memory::MemoryAllocator::Instance().RecoverBuffer(file->Buffer());
  }
  item->Destory();
}

}  // namespace

void KeyboardTest::OnUploaded(const Ref<Download::UploadItemBase>& item) {
  LogSystem::LogError("Upload sucecss");
  if (item) LogSystem::LogError(item->GetText());
  EndUpload(item);
}

void KeyboardTest::OnUploadError(const Ref<Download::UploadItemBase>& item, const std::string& errorInfo) {
  LogSystem::LogError(errorInfo);
  EndUpload(item);
}

void KeyboardTest::SaveBuffer(const Ref<Memory::MemoryBuffer>& buffer) {
  ++m_index;
  const std::string name = fmt::format("Test/{}", m_index);
  FileSystem& files = FileSystem::Instance();
  files.CreateDirectory(files.GetFullPath("Test", false));
  Ref<BinaryWriter> writer;
  if (!buffer || !files.CreateBinaryWriter(name, writer)) return;
  writer->Write(buffer->data().first(buffer->size()));
  writer->Close();
  FileSystem::Instance().CloseOpeningFile(name);
}

void KeyboardTest::Shutdown() {
  m_receiver.reset();
  CustomTimerController::Instance().RemoveListener(m_notifyTimer);
  m_notifyTimer = nullptr;
}

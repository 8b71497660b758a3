#include "script/development/directory_watcher.h"

#ifdef WAYFARER_DEVELOPMENT

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <thread>

#include "engine/platform/log.h"

namespace fs = std::filesystem;

class DirectoryWatcher::Watch {
 public:
  Watch(const fs::path& root, Handler handler) : m_handler(std::move(handler)), m_events(inotify_init1(IN_CLOEXEC)) {
    if (m_events < 0) throw IoError("cannot watch {}", root.string());
    AddTree(root);
    m_thread = std::thread([this] { Run(); });
  }

  ~Watch() {
    m_stop = true;
    m_thread.join();
    close(m_events);
  }

 private:
  static constexpr int kPollMilliseconds = 50;
  static constexpr size_t kBufferSize = 10240;

  void AddTree(const fs::path& directory) {
    m_directories[inotify_add_watch(m_events, directory.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE)] = directory;
    std::error_code gone;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, gone)) {
      if (entry.is_directory(gone) && !entry.is_symlink(gone)) AddTree(entry);
    }
  }

  void Run() {
    alignas(inotify_event) char buffer[kBufferSize];
    for (pollfd ready{m_events, POLLIN, 0}; !m_stop;) {
      const ssize_t size = poll(&ready, 1, kPollMilliseconds) > 0 ? read(m_events, buffer, sizeof(buffer)) : 0;
      for (ssize_t at = 0; at < size;) {
        const auto& event = *reinterpret_cast<const inotify_event*>(buffer + at);
        if (event.len > 0) Engine::Guarded([&] { Handle(event); });
        at += sizeof(event) + event.len;
      }
    }
  }

  void Handle(const inotify_event& event) {
    const fs::path path = m_directories[event.wd] / event.name;
    if (event.mask & IN_ISDIR) {
      AddTree(path);
    } else if (!(event.mask & IN_CREATE) && path.extension() == ".lua") {
      m_handler.TryInvoke(path);
    }
  }

  Handler m_handler;
  int m_events;
  std::map<int, fs::path> m_directories;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

DirectoryWatcher::DirectoryWatcher(const std::string& dirPath, Handler handler) {
  CreateWatch(dirPath, std::move(handler));
}

DirectoryWatcher::~DirectoryWatcher() = default;

void DirectoryWatcher::CreateWatch(const std::string& dirPath, Handler handler) {
  if (fs::is_directory(dirPath)) m_watches.push_back(std::make_unique<Watch>(dirPath, std::move(handler)));
}

#endif

#pragma once

#ifdef WAYFARER_DEVELOPMENT

#include <memory>

#include "base/delegate.h"

/// Reports the ".lua" files below a directory whose contents change, for as long as it is held. The handler runs on the
/// watcher's thread, so it must not touch Lua.
class NATIVE DirectoryWatcher final : public Object {
 public:
  using Handler = Delegate<void(const std::string& fullPath)>;

  DirectoryWatcher(const std::string& dirPath, Handler handler);
  ~DirectoryWatcher() override;

  /// Watches one more directory; a missing one is passed over.
  void CreateWatch(const std::string& dirPath, Handler handler);

 private:
  class Watch;
  std::vector<std::unique_ptr<Watch>> m_watches;
};

#endif

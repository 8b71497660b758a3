#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/annotations.h"

/// Replies of a stand-in platform, held back until a later frame as a phone's would be. Any thread may queue; the
/// main thread takes them.
class NATIVE ReplyQueue {
 public:
  void Push(std::string text);
  /// Those queued before this frame, oldest first.
  std::vector<std::string> TakeDue();

 private:
  struct Reply {
    std::string text;
    int askedInFrame;
  };
  std::mutex m_lock;
  std::vector<Reply> m_replies;
};

#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Engine {

/// What `Messages::Send` queued for the main thread.
class MessageQueue {
 public:
  static MessageQueue& Instance();

  void Push(std::string objectName, std::string method, std::string text);
  /// Hands out what was sent before this call began. Main thread only.
  void Deliver();
  void Clear();

 private:
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };

  std::vector<Message> Take();

  std::mutex m_mutex;
  std::vector<Message> m_waiting;
};

}  // namespace Engine

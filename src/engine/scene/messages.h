#pragma once

#include <string>

#include "base/annotations.h"

namespace Engine {

/// Messages to a node by its name: how the platform's own code, on whatever thread it runs, answers the game.
class Messages {
 public:
  Messages() = delete;

  /// Any thread may send. At the start of the next frame, on the main thread and in the order sent, the active node
  /// found by `Node::Find(objectName)` has `Node::CallMethod(method, text)` called. A message that finds no such node,
  /// or no component with such a method, is dropped with a logged warning; one sent while messages are being handed
  /// out waits for the next frame. What is still waiting when the engine stops is dropped.
  static void Send(std::string objectName, std::string method, std::string text);
};

}  // namespace Engine

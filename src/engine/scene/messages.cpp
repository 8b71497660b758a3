/*
 * Carries text messages from any thread to the components of a node. Send appends to a queue under
 * a lock; Deliver takes the whole batch and looks up each target only when its turn comes, so an
 * earlier message can affect where a later one goes.
 */
#include "engine/scene/messages.h"

#include "engine/platform/log.h"
#include "engine/scene/internal/message_queue.h"
#include "engine/scene/node.h"

namespace Engine {

void Messages::Send(std::string objectName, std::string method, std::string text) {
  MessageQueue::Instance().Push(std::move(objectName), std::move(method), std::move(text));
}

MessageQueue& MessageQueue::Instance() {
  static auto& queue = *new MessageQueue;
  return queue;
}

void MessageQueue::Push(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(m_mutex);
  m_waiting.push_back({std::move(objectName), std::move(method), std::move(text)});
}

std::vector<MessageQueue::Message> MessageQueue::Take() {
  // Held only for the exchange: the receivers run without it and may call Send themselves.
  std::lock_guard lock(m_mutex);
  return std::exchange(m_waiting, {});
}

void MessageQueue::Deliver() {
  for (const Message& message : Take()) {
    const Ref<Node> node = Node::Find(message.objectName);
    if (!node) {
      Log::Warning(fmt::format("No active node \"{}\" took the message {}.", message.objectName, message.method));
    } else if (!node->CallMethod(message.method, message.text)) {
      Log::Warning(
          fmt::format("No component of \"{}\" has a method {} that takes a text.", message.objectName, message.method));
    }
  }
}

void MessageQueue::Clear() { Take(); }

}  // namespace Engine

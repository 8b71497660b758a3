/*
 * Stamps each text with its frame and releases it once a later frame has begun, both under one
 * lock.
 */
#include "core/platform/reply_queue.h"

#include "engine/scene/time.h"

void ReplyQueue::Push(std::string text) {
  const std::scoped_lock lock(m_lock);
  m_replies.push_back({std::move(text), Engine::Time::frameCount()});
}

std::vector<std::string> ReplyQueue::TakeDue() {
  std::vector<std::string> due;
  const std::scoped_lock lock(m_lock);
  std::erase_if(m_replies, [&](const Reply& reply) {
    // Queued in frame 7, it stays through frame 7 and leaves in frame 8.
    const bool isDue = reply.askedInFrame < Engine::Time::frameCount();
    if (isDue) due.push_back(reply.text);
    return isDue;
  });
  return due;
}

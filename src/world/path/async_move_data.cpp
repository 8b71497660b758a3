/*
 * Queues walking requests and hands them to the background search one after another. AddData fails
 * the mover's older request, appends the new one and lets StartRun fill the running slot if it is
 * free. The search reports to CompletedData, the one place that empties the slot, so a request
 * that failed early still holds it until its search ends.
 */
#include "world/path/async_move_data.h"

#include <algorithm>

#include "core/message/notify_message.h"
#include "engine/platform/log.h"
#include "logic/object/creature_object.h"
#include "world/path/search_path_manager.h"

AsyncMoveData::Queue& AsyncMoveData::queue() {
  static auto* const queue = new Queue;
  return *queue;
}

void AsyncMoveData::AddData(CreatureObject& moveObj, const Vector3& endPos, uint64_t targetId, float offset,
                            const MoveEndCallback& callBack) {
  const auto request = New<AsyncMoveData>();
  request->endPos = endPos;
  request->targetId = targetId;
  request->offset = offset;
  request->callBack = callBack;
  request->Init(moveObj);
  // The new request already listens to the mover, so if the old one's callback interrupts it, the
  // new one ends too and StartRun skips it.
  FailRequestOf(moveObj);
  queue().l_async_move_data.push_back(request);
  StartRun();
}

void AsyncMoveData::Init(CreatureObject& mover) {
  moveObj = &mover;
  startPos = mover.GetPosition();
  runing = true;
  for (const std::string_view message : {NotifyMessage::ActionChanged, NotifyMessage::SelfRelease}) {
    m_subscriptions.Add(mover, message, {this, &AsyncMoveData::OnInterrupted});
  }
}

void AsyncMoveData::OnInterrupted(const Any&, const Any&) { Completed(false); }

void AsyncMoveData::FailRequestOf(CreatureObject& mover) {
  const auto isTheirs = [&](const auto& request) { return request && request->moveObj.Lock() == &mover; };
  auto& [waiting, running] = queue();
  if (const auto found = std::find_if(waiting.rbegin(), waiting.rend(), isTheirs); found != waiting.rend()) {
    const Ref<AsyncMoveData> request = *found;
    // Taken out before its callback runs, since that may change the queue.
    waiting.erase(std::next(found).base());
    request->Completed(false);
  } else if (isTheirs(running)) {
    FailRunning();
  }
}

void AsyncMoveData::FailRunning() {
  if (const Ref<AsyncMoveData> request = queue().runAsyncData) request->Completed(false);
}

void AsyncMoveData::StartRun() {
  auto& [waiting, running] = queue();
  while (!running && !waiting.empty()) {
    const Ref<AsyncMoveData> next = std::move(waiting.front());
    waiting.pop_front();
    // Interrupted while it waited: its callback has already run.
    if (!next->runing) continue;
    running = next;
    SearchPathManager::Instance().SearchOnWorker(next->startPos, next->endPos, &CompletedData);
  }
}

void AsyncMoveData::CompletedData(bool success) {
  // The slot stays taken during the callback, so a move requested there only queues until StartRun
  // is called below.
  Ref(queue().runAsyncData)->Completed(success);
  queue().runAsyncData = nullptr;
  StartRun();
}

void AsyncMoveData::Completed(bool success) {
  if (!std::exchange(runing, false)) return;
  m_subscriptions.WithdrawAll();
  const Ref<CreatureObject> mover = std::exchange(moveObj, nullptr).Lock();
  const MoveEndCallback callback = std::exchange(callBack, nullptr);
  // A mistake in a callback must not hold up the queue.
  Engine::Guarded([&] {
    if (success && mover) {
      searchPathCompleted.TryInvoke(mover, callback, offset, targetId);
    } else {
      callback.TryInvoke(false, mover, {});
    }
  });
}

#include "resource/package/asyn_parserd_base.h"

#include "core/frame/custom_timer.h"
#include "core/frame/thread_pool_manager.h"
#include "engine/platform/log.h"

namespace GameEntry::Base {

/// One run, on its way to a worker and back.
class AsynParserdBase::Job final : public Object {
 public:
  Job(AsynParserdBase& owner, const Any& input)
      : m_owner(&owner), m_run(++owner.m_runs), m_input(input), m_callback(owner.m_callback) {}

  void Work() {
    m_runInfo = m_owner->RunHere(m_input);
    ThreadPoolManager::Instance().QueueOnMainThread(Action::Owning(this, &Job::Arrive));
  }

 private:
  void Arrive() {
    CustomTimerController::Instance().DoOnce(CustomTimerController::OnTimerEvent::Owning(this, &Job::Report), {}, 0.f);
  }

  void Report(const Ref<CustomTimer>&, const Any&) {
    // Taken out here because the worker may be the last to let go of the job.
    const Ref<AsynParserdBase> owner = std::move(m_owner);
    const ResultCallback callback = std::exchange(m_callback, nullptr);
    m_input = {};
    if (m_run == owner->m_runs) {
      owner->ThreadCompleted(m_runInfo);
    } else {
      callback.TryInvoke(m_runInfo);  // the owner was reset, and belongs to a newer run
    }
  }

  Ref<AsynParserdBase> m_owner;
  uint64_t m_run;
  Any m_input;
  ResultCallback m_callback;
  std::string m_runInfo;
};

void AsynParserdBase::Run(const Any& input) {
  ThreadPoolManager::Instance().RunAsync(Action::Owning(New<Job>(*this, input).get(), &Job::Work));
}

std::string AsynParserdBase::ThreadRun(const Any&) { return ""; }

std::string AsynParserdBase::RunHere(const Any& input) {
  try {
    return ThreadRun(input);
  } catch (const std::exception& error) {
    return error.what();
  }
}

void AsynParserdBase::ThreadCompleted(const std::string& runInfo) {
  Engine::Guarded([&] { std::exchange(m_callback, nullptr).TryInvoke(runInfo); });
}

}  // namespace GameEntry::Base

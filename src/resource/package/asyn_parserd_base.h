#pragma once

#include <string>

#include "base/delegate.h"

namespace GameEntry::Base {

/// Gets "" for success, else the error.
using ResultCallback = Delegate<void(const std::string& runInfo)>;

/// Work that runs on a worker and reports on the main thread, once. A run carries its input with it, so the worker
/// shares no field with the main thread.
class AsynParserdBase : public Object {
 public:
  virtual void Run(const Any& input = {});
  /// The work, on any thread. An exception becomes the result.
  virtual std::string ThreadRun(const Any& input);
  /// Calls the callback.
  virtual void ThreadCompleted(const std::string& runInfo);

 protected:
  /// `ThreadRun` on the calling thread.
  std::string RunHere(const Any& input);

  ResultCallback m_callback;

 private:
  class Job;

  uint64_t m_runs = 0;
};

}  // namespace GameEntry::Base

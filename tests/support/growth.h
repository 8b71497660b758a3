#pragma once

#include <time.h>

#include <algorithm>

/// How many times longer `run` takes on the input that `make` gives for `factor` times the size `n` than on the one for
/// `n`. Work linear in the size grows about `factor` times, work quadratic in it about `factor` squared: a ratio holds
/// on a busy machine where a bound in seconds would not. The time is this thread's processor time, which the turns of
/// other processes do not lengthen, and each size runs three times, taking turns, with the fastest run counted. Making
/// the inputs is not timed.
template <class Make, class Run>
double TimeGrowth(int n, int factor, Make&& make, Run&& run) {
  const auto threadSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const auto small = make(n);
  const auto large = make(factor * n);
  double fastestSmall = 1e300, fastestLarge = 1e300;
  const auto time = [&](const auto& input, double& fastest) {
    const double started = threadSeconds();
    run(input);
    fastest = std::min(fastest, threadSeconds() - started);
  };
  for (int i = 0; i < 3; ++i) {
    time(small, fastestSmall);
    time(large, fastestLarge);
  }
  return fastestLarge / std::max(fastestSmall, 1e-9);
}

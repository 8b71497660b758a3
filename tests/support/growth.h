#pragma once

#include <algorithm>

#include "base/thread_time.h"

/// How many times longer `run` takes on the input that `make` gives for `factor` times the size `n` than on the one for
/// `n`. Work linear in the size grows about `factor` times, work quadratic in it about `factor` squared: a ratio holds
/// on a busy machine where a bound in seconds would not. The time is this thread's processor time, which the turns of
/// other processes do not lengthen, and each size runs three times, taking turns, with the fastest run counted. Making
/// the inputs is not timed.
template <class Make, class Run>
double TimeGrowth(int n, int factor, Make&& make, Run&& run) {
  const auto small = make(n);
  const auto large = make(factor * n);
  double fastestSmall = 1e300, fastestLarge = 1e300;
  const auto time = [&](const auto& input, double& fastest) {
    const double started = ThreadSeconds();
    run(input);
    fastest = std::min(fastest, ThreadSeconds() - started);
  };
  for (int i = 0; i < 3; ++i) {
    time(small, fastestSmall);
    time(large, fastestLarge);
  }
  return fastestLarge / std::max(fastestSmall, 1e-9);
}

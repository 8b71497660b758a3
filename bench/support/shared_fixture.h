#pragma once

#include <memory>
#include <vector>

/// `main` empties it after the last benchmark: an engine cannot be shut down among the destructors of statics.
inline std::vector<std::shared_ptr<void>> g_sharedFixtures;

/// The one `T` of all the program's benchmarks, made on first use. For what a process has room for only once.
template <class T>
T& SharedFixture() {
  static T* const fixture = static_cast<T*>(g_sharedFixtures.emplace_back(std::make_shared<T>()).get());
  return *fixture;
}

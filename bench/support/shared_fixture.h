#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

/// The fixture in use. The fixtures of a program share the one engine, so a fixture left standing would be counted in
/// the frames of every benchmark after it: there is one at a time, and `main` empties it after the last benchmark, as
/// an engine cannot be shut down among the destructors of statics.
inline std::shared_ptr<void> g_sharedFixture;

/// The one `T` of all the program's benchmarks, made on first use, for what a process has room for only once. Asking
/// for another type of fixture destroys this one with its scene, so the benchmarks of a fixture must run together:
/// a second `T` would find the services of the first already started, and the program stops rather than measure it.
template <class T>
T& SharedFixture() {
  static T* fixture = nullptr;
  if (fixture && g_sharedFixture.get() == fixture) return *fixture;
  if (fixture) {
    std::fprintf(stderr, "The fixture %s was made once already: run its benchmarks together.\n", typeid(T).name());
    std::abort();
  }
  g_sharedFixture.reset();
  auto made = std::make_shared<T>();
  fixture = made.get();
  g_sharedFixture = std::move(made);
  return *fixture;
}

#pragma once

#include <memory>
#include <typeinfo>

/// The fixture in use. The fixtures of a program share the one engine, so a fixture left standing would be counted in
/// the frames of every benchmark after it: there is one at a time, and `main` empties it after the last benchmark, as
/// an engine cannot be shut down among the destructors of statics.
inline std::shared_ptr<void> g_sharedFixture;
inline const std::type_info* g_sharedFixtureType = nullptr;

/// The `T` of the benchmarks that run now, made on first use. Asking for another type of fixture destroys this one
/// with its scene and makes the other, so that benchmarks run in any order, shuffled too: a fixture must leave behind
/// nothing that the next one, of its type or another, would find, and what lasts for the process (a singleton's
/// window, a loaded bundle) it puts back as it found it when it goes.
template <class T>
T& SharedFixture() {
  if (g_sharedFixture && g_sharedFixtureType == &typeid(T)) return *static_cast<T*>(g_sharedFixture.get());
  g_sharedFixture.reset();
  g_sharedFixtureType = nullptr;
  auto made = std::make_shared<T>();
  T& fixture = *made;
  g_sharedFixture = std::move(made);
  g_sharedFixtureType = &typeid(T);
  return fixture;
}

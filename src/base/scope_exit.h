#pragma once

#include <utility>

/// Runs a function when the scope is left, however it is left: `ScopeExit restore([&] { ... });`
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F function) : m_function(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { m_function(); }

 private:
  F m_function;
};

/// Gives a variable a value until the scope is left.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_previous(std::exchange(variable, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { m_variable = std::move(m_previous); }

 private:
  T& m_variable;
  T m_previous;
};

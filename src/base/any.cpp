/*
 * Reads, prints, compares and hashes what an `Any` holds, and does the conversions that need no
 * template. The typed readers check the kind first and report a mismatch through `ThrowNotA`.
 * Equality and hashing must change together: both send whole reals through `ExactInteger`, so 1
 * and 1.0 are equal and hash alike.
 */
#include "base/any.h"

#include <fmt/format.h>

#include <cmath>

#include "base/error.h"

namespace {

std::optional<int64_t> ExactInteger(double value) {
  // The upper bound is exclusive because 2^63 is a double but no `int64_t`, while -2^63 is both.
  // NaN fails the comparisons. So 3.0 gives 3, and 3.5 gives nothing.
  if (value >= -0x1p63 && value < 0x1p63 && std::trunc(value) == value) return static_cast<int64_t>(value);
  return std::nullopt;
}

const Callable* AsCallable(const Ref<Object>& object) { return dynamic_cast<const Callable*>(object.identity()); }

}  // namespace

bool Any::flag() const {
  if (m_kind != Kind::Flag) ThrowNotA("a flag");
  return m_integer != 0;
}

int64_t Any::integer() const {
  if (m_kind == Kind::Integer) return m_integer;
  if (m_kind == Kind::Real) {
    if (const auto exact = ExactInteger(m_real)) return *exact;
  }
  ThrowNotA("an integer");
}

double Any::real() const {
  if (!IsNumber()) ThrowNotA("a number");
  // Large integers may round: 2^53 + 1 comes out as 2^53.
  return m_kind == Kind::Real ? m_real : static_cast<double>(m_integer);
}

const std::string& Any::text() const {
  if (m_kind != Kind::Text) ThrowNotA("a text");
  return m_text;
}

std::string Any::ToString() const {
  switch (m_kind) {
    case Kind::Nothing:
      return {};
    case Kind::Flag:
      return m_integer ? "true" : "false";
    case Kind::Integer:
      return fmt::to_string(m_integer);
    case Kind::Real:
      return fmt::to_string(m_real);
    case Kind::Text:
      return m_text;
    default:
      // A struct is named by `m_type`, since the object that may hold it is only a `Box`. A plain
      // object has no `m_type` and is asked for its own type.
      return (m_type ? *m_type : m_object.identity()->GetType()).name();
  }
}

std::string Any::Describe() const {
  if (empty()) return "nothing";
  // A text's content stays out of the message, but a number is shown: "expected a text, got 5".
  return m_kind == Kind::Text ? "a text" : ToString();
}

void Any::ThrowNotA(std::string_view expected) const { throw InvalidCast("expected {}, got {}", expected, Describe()); }

bool Any::operator==(const Any& other) const {
  if (m_kind != other.m_kind) {
    // Converting the integer to a double instead would make 2^53 + 1 equal to 2^53. A real with no
    // exact integer gives an empty optional, which equals no integer.
    if (m_kind == Kind::Real && other.m_kind == Kind::Integer) return ExactInteger(m_real) == other.m_integer;
    // With the sides swapped, the line above decides, so this recurses only once.
    return m_kind == Kind::Integer && other.m_kind == Kind::Real && other == *this;
  }
  switch (m_kind) {
    case Kind::Real:
      return m_real == other.m_real;
    case Kind::Text:
      return m_text == other.m_text;
    case Kind::Object: {
      if (m_object == other.m_object) return true;
      const Callable *mine = AsCallable(m_object), *theirs = AsCallable(other.m_object);
      return mine && theirs && mine->SameFunction(*theirs);
    }
    default:
      // A struct shorter than the buffer was copied over zeroed bytes, so its unused tail does not
      // disturb the comparison.
      return m_type == other.m_type && std::memcmp(m_small, other.m_small, kSmallSize) == 0;
  }
}

size_t Any::Hash() const {
  switch (m_kind) {
    case Kind::Integer:
      return static_cast<size_t>(m_integer);
    case Kind::Real: {
      const auto exact = ExactInteger(m_real);
      return exact ? static_cast<size_t>(*exact) : std::hash<double>()(m_real);
    }
    case Kind::Text:
      return std::hash<std::string>()(m_text);
    case Kind::Object:
      // Two different callables may stand for the same function and then compare equal, so they
      // all share one hash and `==` tells them apart.
      return AsCallable(m_object) ? 0 : std::hash<Ref<Object>>()(m_object);
    default:
      return std::hash<std::string_view>()({reinterpret_cast<const char*>(m_small), kSmallSize});
  }
}

Any AnyTraits<Ref<Object>>::Pack(Ref<Object> object) {
  Any any;
  // An empty reference leaves the kind at `Nothing`, so a packed null counts as `empty()`.
  if (object.identity()) any.m_kind = Any::Kind::Object;
  any.m_object = std::move(object);
  return any;
}

Ref<Object> AnyTraits<Ref<Object>>::Unpack(const Any& any) { return Detail::ObjectOf(any, TypeOf<Object>()); }

namespace Detail {

Ref<Object> ObjectOf(const Any& any, const Type& type) {
  const Object* object = any.object().identity();
  if (any.empty() || (object && type.IsInstance(*object))) return any.object();
  // Something that is no `type` may still be a Lua table whose functions implement it. If it is no
  // table, or the interface is not bound, the cast fails.
  const auto table = any.AsObject<ForeignTable>();
  Ref<Object> implementation = table ? table->Implement(type) : nullptr;
  if (!implementation) any.ThrowNotA(type.name());
  return implementation;
}

void ThrowIntegerRange(int64_t value, int64_t min, int64_t max) {
  throw InvalidCast("expected an integer from {} to {}, got {}", min, max, value);
}

void ThrowNoEnumerator(const Type& type, int64_t value) {
  throw InvalidCast("expected a value of {}, got {}", type.name(), value);
}

}  // namespace Detail

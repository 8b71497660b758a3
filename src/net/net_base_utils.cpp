/*
 * Converts texts and angles between the program's form and the protocol's. Fixed-width fields pass
 * through one static scratch buffer, so two fields cannot be in progress at once. The other text
 * helpers work on the caller's array. Both angle conversions turn one axis by the yaw and measure
 * the result from the other axis.
 */
#include "net/net_base_utils.h"

#include <algorithm>

#include "base/math/quaternion.h"
#include "base/text/utf8.h"
#include "core/io/serializer.h"

using Engine::Math;

namespace {

constexpr int kWidestField = 255;

ByteArray& FieldScratch(int len) {
  if (len < 0 || len > kWidestField) throw OutOfRange("a text field has 0 to {} bytes, not {}", kWidestField, len);
  // Allocated once and never freed, so it stays usable while other statics are destroyed.
  static auto& s_ByteArrays = *new ByteArray(kWidestField);
  return s_ByteArrays;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string_view BeforeZero(std::span<const uint8_t> bytes) {
  return AsText({bytes.begin(), std::ranges::find(bytes, 0)});
}

Vector3 Turned(const Vector3& direction, float yaw) { return Quaternion::Euler(0.f, yaw, 0.f) * direction; }

}  // namespace

void NetBaseUtils::WriteCharArray(ISerializer& serializer, std::string_view text, int len) {
  ByteArray& field = FieldScratch(len);
  if (text.size() > kWidestField)
    throw OutOfRange("a text field holds at most {} bytes, not {}", kWidestField, text.size());
  // The buffer still holds the previous field, whose bytes would otherwise follow a shorter text.
  std::ranges::fill(field.bytes(), 0);
  std::ranges::copy(Utf8::FirstBytes(text, len), field.bytes().begin());
  serializer.Serialize(field, 0, len);
}

std::string NetBaseUtils::ReadCharArray(ISerializer& serializer, int len) {
  ByteArray& field = FieldScratch(len);
  if (serializer.Length() - serializer.Position() < len)
    throw EndOfStream("the packet ends inside a text of {} bytes", len);
  serializer.Serialize(field, 0, len);
  // The full width has been consumed, so the stream stands at the next field wherever the zero
  // was.
  return Utf8::Repair(BeforeZero(field.Slice(0, len)));
}

std::string NetBaseUtils::UTF8ByteBuffToString(ByteArray& bytes, int count) {
  return Utf8::Repair(AsText(bytes.Slice(0, count)));
}

void NetBaseUtils::StringToUTF8ByteBuff(std::string_view text, ByteArray& bytes) {
  CheckRange(0, std::ssize(text), bytes.Length());
  // No zero is added, and the bytes behind the text keep their values.
  std::ranges::copy(text, bytes.bytes().begin());
}

std::string NetBaseUtils::ByteBuffToString(ByteArray& bytes) { return Utf8::FromLatin1(BeforeZero(bytes.bytes())); }

void NetBaseUtils::StringToByteBuff(std::string_view text, ByteArray& bytes) {
  const std::string narrow = Utf8::ToLatin1(text);
  std::copy_n(narrow.begin(), std::min(narrow.size(), bytes.bytes().size()), bytes.bytes().begin());
}

float NetBaseUtils::angle_Y360(const Vector3& from, const Vector3& to) {
  const float lengths = from.magnitude() * to.magnitude();
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const float angle =
      lengths < 1e-15f ? 0.f : std::acos(Math::Clamp(Vector3::Dot(from, to) / lengths, -1.f, 1.f)) * Math::Rad2Deg;
  // acos gives 0 to 180, and the sign of the cross product's y picks the side: +z to +x is 90, +x
  // to +z is 360 - 90 = 270. No turn has a product of 0 and so gives 360.
  return from.z * to.x - from.x * to.z > 0.f ? angle : 360.f - angle;
}

// A client yaw of 0 measures +z from +x, which is 270; in the other direction a server angle of 0
// becomes 90.
float NetBaseUtils::AngleToServer(float angle) { return angle_Y360(Vector3::right, Turned(Vector3::forward, angle)); }

float NetBaseUtils::AngleToClient(float angle) { return angle_Y360(Vector3::forward, Turned(Vector3::right, angle)); }

NetUTF8String::NetUTF8String(std::string data) : data(std::move(data)) {}

NetCharArrayString::NetCharArrayString(std::string data, int length) : data(std::move(data)), length(length) {}

/*
 * Writes a dynamically typed value to a serializer, choosing the wire form from what the value
 * holds. Scalars and plain texts are matched by kind; the two wrapper objects are then tried in
 * turn, and a value that matches neither throws.
 */
#include "net/generic_serializer.h"

#include "core/io/serializer.h"
#include "net/net_base_utils.h"

namespace {

template <class T>
void SetValue(ISerializer& serializer, T value) {
  // T selects the Serialize overload, so the C++ type of the argument decides the width on the
  // wire.
  serializer.Serialize(value);
}

void SetStringValue(ISerializer& serializer, std::string text) { serializer.SerializeUTF8String(text); }

}  // namespace

void GenericSerializer::SerializerObject(ISerializer& serializer, const Any& value) {
  switch (value.kind()) {
    case Any::Kind::Nothing:
      return;
    case Any::Kind::Flag:
      return SetValue(serializer, value.flag());
    case Any::Kind::Integer:
      return SetValue(serializer, value.integer());
    case Any::Kind::Real:
      return SetValue(serializer, value.real());
    case Any::Kind::Text:
      return SetStringValue(serializer, value.text());
    default:
      if (const auto text = value.AsObject<NetUTF8String>()) return SetStringValue(serializer, text->data);
      if (const auto field = value.AsObject<NetCharArrayString>()) {
        return NetBaseUtils::WriteCharArray(serializer, field->data, field->length);
      }
      value.ThrowNotA("a flag, a number, a text, a NetUTF8String or a NetCharArrayString");
  }
}

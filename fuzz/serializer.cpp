// The fields of a packet or a data file, read by a record that asks for each kind of field in turn until the stream
// ends. The table of texts at the stream's end is read first.

#include "core/io/serializer.h"
#include "support/streams.h"

namespace {

void ReadField(ISerializer& reader, int kind) {
  switch (kind % 8) {
    case 0: {
      int32_t number;
      reader.Serialize(number);
      break;
    }
    case 1: {
      std::string text;
      reader.Serialize(text);
      break;
    }
    case 2: {
      std::string text;
      reader.SerializeUTF8String(text);
      break;
    }
    case 3: {
      char16_t unit;
      reader.Serialize(unit);
      break;
    }
    case 4: {
      Ref<List<float>> numbers;
      reader.Serialize(numbers);
      break;
    }
    case 5: {
      Rect rect;
      reader.Serialize(rect);
      break;
    }
    case 6: {
      bool flag;
      reader.Serialize(flag);
      break;
    }
    default: {
      const auto bytes = New<ByteArray>(16);
      reader.Serialize(*bytes, 0, 16);
      break;
    }
  }
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  Fuzz::Refused([&] {
    BinarySerializerReader reader(Fuzz::ReaderOf(input));
    for (int kind = 0; reader.Position() < reader.Length(); ++kind) ReadField(reader, kind);
  });
}

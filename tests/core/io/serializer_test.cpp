/*
 * Checks a binary serializer in which one routine both writes and reads: the same calls on an
 * ISerializer either append a field or fill it in. Written returns the bytes a routine produces,
 * and Reader plays bytes back. The stream starts with four bytes that locate a shared text table
 * after the fields, or are zero if there is none. Text fields hold a start and a length in that
 * table, while SerializeUTF8String puts zero-terminated bytes in place.
 */
#include "core/io/serializer.h"

#include <gtest/gtest.h>

#include "base/text/text.h"
#include "core/io/memory_stream.h"

namespace {

enum class Small : uint8_t { Seven = 7 };

Bytes Written(const Delegate<void(ISerializer&)>& transfer) {
  const auto stream = New<MemoryStream>();
  BinarySerializerWriter writer(New<BinaryWriter>(*stream));
  transfer(writer);
  // The table follows the last field, so it is not written until Close. Taking the bytes earlier
  // would miss it.
  writer.Close();
  return stream->ToArray();
}

Ref<ISerializer> Reader(Bytes bytes) {
  return New<BinarySerializerReader>(New<BinaryReader>(*New<MemoryStream>(New<ByteArray>(std::move(bytes)))));
}

Bytes Hex(std::string_view digits) { return *Text::FromHex(Text::Replace(digits, " ", "")); }

struct Item : Object {
  uint16_t id = 0;
};

struct Record {
  // The order of these calls is the format. Moving or adding a field changes the layout for
  // writing and reading alike.
  void Transfer(ISerializer& serializer) {
    serializer.Fields(flag, letter, big, rect, cell, turn, name, alias, points);
    serializer.SerializeEnum(kind);
    serializer.Serialize(items, [](ISerializer& each, Item& item) { each.Serialize(item.id); });
  }

  bool flag = false;
  char16_t letter = 0;
  uint64_t big = 0;
  Rect rect;
  QzTools::RectInt cell;
  Quaternion turn;
  std::string name, alias;
  Ref<List<Vector3>> points;
  Small kind{};
  Ref<List<Ref<Item>>> items;
};

TEST(Serializer, OneRoutineWritesAndReadsARecord) {
  Record sent{true,
              u'汉',
              ~0ull,
              {1, 2, 3, 4},
              {5, 6, 7, 8},
              {0, 1, 0, 0},
              "😀汉x",
              "汉x",
              New<List<Vector3>>(std::vector{Vector3::up}),
              Small::Seven,
              New<List<Ref<Item>>>(std::vector{New<Item>()})};
  // 513 is 0x0201, with both bytes in use, so losing either would show.
  sent.items->At(0)->id = 513;
  const Bytes bytes = Written([&](ISerializer& writer) { sent.Transfer(writer); });

  Record got;
  got.Transfer(*Reader(bytes));
  const auto fields = [](Record& r) {
    return std::tuple(r.flag, r.letter, r.big, r.rect, r.cell, r.turn, r.name, r.alias, r.points->items(), r.kind,
                      r.items->At(0)->id);
  };
  EXPECT_TRUE(fields(got) == fields(sent));
}

TEST(Serializer, TheLayoutIsFixed) {
  // A colour is stored alpha first, and an enum takes four bytes even when its type has one. A
  // rect is stored as two corners: x 1 with width 1 gives 1.0 and 2.0.
  EXPECT_EQ(Written([](ISerializer& writer) {
              Color32 color(1, 2, 3, 4);
              Small kind = Small::Seven;
              std::string text = "hé";
              Rect rect(1, 0, 1, 0);
              writer.Serialize(color);
              writer.SerializeEnum(kind);
              writer.SerializeUTF8String(text);
              writer.Serialize(rect);
            }),
            Hex("00000000 04010203 07000000 68C3A900 0000803F 00000000 00000040 00000000"));

  // References count UTF-16 units, and reuse any stretch of the table.
  EXPECT_EQ(Written([](ISerializer& writer) {
              // The table becomes "😀bc". The emoji takes units 0 and 1, so the texts are (0, 3),
              // (3, 1) and (2, 2), and the empty one is just -1. The fields end at byte 32, which
              // is the 20 at the front; 06 is the table's length in UTF-8 bytes.
              for (std::string text : {"😀b", "c", "bc", ""}) writer.Serialize(text);
            }),
            Hex("20000000 00000000 03000000 03000000 01000000 02000000 02000000 FFFFFFFF 06 F09F9880 62 63"));
}

TEST(Serializer, TerminatedTextsHoldAtMost1023Bytes) {
  // The limits differ by side: 1024 bytes can be written but not read back, and 1025 are refused
  // by the writer.
  std::string fits(1023, 'a'), full(1024, 'b'), tooLong(1025, 'c'), text;
  const auto reader = Reader(Written([&](ISerializer& writer) {
    writer.SerializeUTF8String(fits);
    writer.SerializeUTF8String(full);
    EXPECT_THROW(writer.SerializeUTF8String(tooLong), InvalidArgument);
  }));
  EXPECT_TRUE(reader->SerializeUTF8String(text));
  EXPECT_FALSE(reader->SerializeUTF8String(text));
  EXPECT_EQ(text, fits);
  // The failed read has taken all 1024 letters but not the zero that ends them, and it has left
  // `text` as it was.
  EXPECT_EQ(reader->Position(), reader->Length() - 1);

  EXPECT_TRUE(Reader(Hex("00000000 61FF00"))->SerializeUTF8String(text));
  EXPECT_EQ(text, "a\uFFFD");
}

TEST(Serializer, EmptyArraysDifferByKind) {
  auto floats = New<List<float>>();
  auto items = New<List<Ref<Item>>>();
  // After the empty header come a count of -3 for the floats and 0 for the items. The first turns
  // the existing list into null, the second gives a list without elements, so the null callback is
  // not needed.
  const auto reader = Reader(Hex("00000000 FDFFFFFF 00000000"));
  reader->Serialize(floats);
  reader->Serialize(items, nullptr);
  EXPECT_FALSE(floats);
  EXPECT_TRUE(items);
}

TEST(Serializer, HostileStreamsThrow) {
  Ref<List<Vector2>> points;
  Ref<List<Ref<Item>>> items;
  std::string text;
  Small kind{};
  // The count claims 2147483647 elements with no bytes behind it. It has to fail as the end of the
  // stream and not by trying to allocate them.
  EXPECT_THROW(Reader(Hex("00000000 FFFFFF7F"))->Serialize(points), EndOfStream);
  EXPECT_THROW(Reader(Hex("00000000 FFFFFF7F"))->Serialize(items, nullptr), EndOfStream);
  // This one and the next two fail in the reader's constructor, which loads the table: its length
  // exceeds the data, its length never ends within five bytes, or its position lies past the end.
  EXPECT_THROW(Reader(Hex("04000000 FFFFFFFF07")), EndOfStream);
  EXPECT_THROW(Reader(Hex("04000000 FFFFFFFFFF")), FormatError);
  EXPECT_THROW(Reader(Hex("FFFFFF7F")), EndOfStream);
  // Start 1 plus length 2147483647 overflows a 32-bit int, so a plain check of the sum could let
  // it pass.
  EXPECT_THROW(Reader(Hex("0C000000 01000000 FFFFFF7F 0161"))->Serialize(text), OutOfRange);
  // The four bytes hold 256, which does not fit the enum's single byte and must not be cut down to
  // 0.
  EXPECT_THROW(Reader(Hex("00000000 00010000"))->SerializeEnum(kind), OutOfRange);
}

TEST(Serializer, AFixedStreamAndAClosedOneRefuseWrites) {
  // Of the seven bytes the header takes four, which leaves three, one too few for the number.
  BinarySerializerWriter writer(New<BinaryWriter>(*New<MemoryStream>(New<ByteArray>(7))));
  int32_t number = 1;
  // The first half of a surrogate pair is no character on its own, so it has no UTF-8 form to
  // write.
  char16_t half = 0xD83D;
  EXPECT_THROW(writer.Serialize(number), IoError);
  EXPECT_THROW(writer.Serialize(half), InvalidArgument);
  writer.Close();
  EXPECT_THROW(writer.Serialize(number), Error);
}

}  // namespace

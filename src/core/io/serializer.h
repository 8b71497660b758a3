#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/color.h"
#include "base/math/geometry.h"
#include "core/io/binary_stream.h"
#include "core/utility/integer_geometry.h"

class ISerializer;

/// Transfers one element of an array.
template <class T>
using SerializerCallback = Delegate<void(ISerializer&, T&)>;

/// Moves typed fields to or from a little-endian stream with the same calls, so a record needs one routine for both
/// directions. Reading past the end throws `EndOfStream`. After `Close` every call throws.
///
/// The stream starts with the 32-bit position of a table of texts, or 0; the table follows the fields.
class ISerializer : public Object {
 public:
  virtual bool IsReader() const = 0;
  /// Always false: failures are exceptions.
  bool HasError() const { return false; }
  int64_t Length() const { return m_stream->Length(); }
  int64_t Position() const { return m_stream->Position(); }
  /// Closes the stream too.
  virtual void Close();

  /// Integers and floats, at their own width.
  template <class T>
  requires std::is_arithmetic_v<T>
  void Serialize(T& value) { Transfer({reinterpret_cast<uint8_t*>(&value), sizeof(T)}); }
  NATIVE void Serialize(bool& value);
  /// As UTF-8. Half of a surrogate pair cannot be written.
  NATIVE void Serialize(char16_t& value);
  /// In the order a, r, g, b.
  NATIVE void Serialize(Color32& value) { Fields(value.a, value.r, value.g, value.b); }
  NATIVE void Serialize(Color& value) { Fields(value.r, value.g, value.b, value.a); }
  NATIVE void Serialize(Vector2& value) { Fields(value.x, value.y); }
  NATIVE void Serialize(Vector3& value) { Fields(value.x, value.y, value.z); }
  NATIVE void Serialize(Vector4& value) { Fields(value.x, value.y, value.z, value.w); }
  NATIVE void Serialize(Quaternion& value) { Fields(value.x, value.y, value.z, value.w); }
  NATIVE void Serialize(QzTools::Vector2Int& value) { Fields(value.x, value.y); }
  /// Rectangles go as their four edges.
  NATIVE void Serialize(QzTools::RectInt& value) { Fields(value.Left, value.Top, value.Right, value.Bottom); }
  NATIVE void Serialize(Rect& value);
  /// As a reference into the table of texts.
  NATIVE void Serialize(std::string& text) { TransferTableText(text); }
  /// The bytes alone. A read that meets the end of the stream takes what there is and does not say so.
  NATIVE void Serialize(ByteArray& bytes, int index, int length);

  /// UTF-8 and a 0 byte. Writing more than 1024 bytes throws. Reading gives false, and leaves `text` alone, when 1024
  /// bytes pass without the 0.
  virtual bool SerializeUTF8String(std::string& text) = 0;

  /// Several fields in a row.
  template <class... T>
  void Fields(T&... values) {
    (Serialize(values), ...);
  }

  /// Always 32 bits.
  template <class T>
  requires std::is_enum_v<T>
  void SerializeEnum(T& value) {
    auto number = Narrow<int32_t>(static_cast<std::underlying_type_t<T>>(value));
    Serialize(number);
    value = static_cast<T>(Narrow<std::underlying_type_t<T>>(number));
  }

  /// A count, then floats, integers or vectors. An absent list is written as an empty one, which reads as absent.
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Serialize(Ref<List<T>>& values) {
    if (IsReader()) values = nullptr;
    const int count = TransferCount(values ? values->Count() : 0, sizeof(T));
    if (count <= 0) return;
    if (IsReader()) values = New<List<T>>(std::vector<T>(count));
    for (T& value : values->items()) Serialize(value);
  }

  /// A count, then each object through `transfer`. Reading an empty array leaves `objects` as it was.
  template <class T>
  void Serialize(Ref<List<Ref<T>>>& objects, const std::type_identity_t<SerializerCallback<T>>& transfer) {
    const int count = TransferCount(objects ? objects->Count() : 0, 1);
    if (count > 0 && IsReader()) objects = New<List<Ref<T>>>();
    for (int i = 0; i < count; ++i) {
      if (IsReader()) objects->Add(New<T>());
      transfer(*this, *objects->At(i));
    }
  }

 protected:
  static constexpr size_t c_iStringLength = 1024;

  explicit ISerializer(Ref<Stream> stream) : m_stream(std::move(stream)) {}

  Ref<Stream> m_stream;
  /// The table of texts. References into it count UTF-16 units.
  std::u16string m_strBuffer;

 private:
  virtual void Transfer(std::span<uint8_t> bytes) = 0;
  virtual void TransferTableText(std::string& text) = 0;
  /// A count that is read must leave room in the stream for its elements.
  int TransferCount(int count, size_t elementSize);

  template <class To, class From>
  static To Narrow(From value) {
    if (!std::in_range<To>(value)) throw OutOfRange("The enumeration value {} does not fit.", value);
    return static_cast<To>(value);
  }
};

class BinarySerializerWriter final : public ISerializer {
 public:
  /// Writes the place for the table's position.
  explicit BinarySerializerWriter(const Ref<BinaryWriter>& writer);

  bool IsReader() const override { return false; }
  bool SerializeUTF8String(std::string& text) override;
  /// Appends the table of texts.
  void Close() override;

 private:
  void Transfer(std::span<uint8_t> bytes) override { m_stream->Write(bytes); }
  void TransferTableText(std::string& text) override;

  int64_t m_iWriterBeginPos;
};

class BinarySerializerReader final : public ISerializer {
 public:
  /// Reads the table's position and loads the table.
  explicit BinarySerializerReader(const Ref<BinaryReader>& reader);
  /// For a stream that starts with a 32-bit flag and a 32-bit version. They are skipped, not compared.
  BinarySerializerReader(const Ref<BinaryReader>& reader, const std::string& fileName, uint32_t flag, int version);

  bool IsReader() const override { return true; }
  bool SerializeUTF8String(std::string& text) override;

 private:
  void Transfer(std::span<uint8_t> bytes) override { m_stream->ReadExactly(bytes); }
  void TransferTableText(std::string& text) override;
  void LoadTable(BinaryReader& reader);
};

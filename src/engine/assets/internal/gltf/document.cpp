/*
 * Parses text or binary glTF and hands out its accessors as checked numbers. The constructor lets
 * the parser reach files only through `Sandbox`, which leaves images undecoded, and then refuses
 * other versions and required extensions that are not supported. The typed readers all build on
 * `ReadNumbers`, which finds the bytes with `ViewBytes`, checks the layout with `Strided` and lays
 * sparse values over the dense ones. Files and numbers read are charged to one running total,
 * which limits the import.
 */
#include "engine/assets/internal/gltf/document.h"

namespace Engine::Gltf {

namespace {

// Bounds the sum of all charges to a document. Nothing is ever given back, even when a buffer is
// freed.
constexpr size_t kMaxImportSize = size_t{1} << 30;
/// For an accessor that is all zeros but for its sparse values, and so has no data to bound its length.
constexpr size_t kMaxImplicitCount = size_t{1} << 20;
// In a binary file the JSON starts here, after the file's header and that of the first chunk,
// whose length is at byte 12.
constexpr size_t kBinaryHeaderSize = 20;
constexpr size_t kChunkHeaderSize = 8;

template <class T>
T ReadAt(const uint8_t* bytes) {
  // Copied because data in a file need not be aligned for `T`. The caller must have checked that
  // the bytes exist.
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

/// What the parser may see of the world: the files of the bundle.
struct Sandbox {
  static Sandbox& Of(void* sandbox) { return *static_cast<Sandbox*>(sandbox); }

  static bool Exists(const std::string& uri, void* self) {
    // A path that leads out of the bundle throws here instead of counting as missing.
    return Of(self).file.files.Has(ResolvePath(Of(self).file.path, uri));
  }
  static std::string Expand(const std::string& uri, void*) { return uri; }
  static bool Read(Bytes* bytes, std::string*, const std::string& uri, void* self) {
    Sandbox& sandbox = Of(self);
    // Kept for `KeepImage`, which the parser calls right after it has read an image's file.
    sandbox.lastRead = ResolvePath(sandbox.file.path, uri);
    *bytes = sandbox.file.files.Read(sandbox.lastRead);
    sandbox.document.Charge(bytes->size());
    return true;
  }
  /// Keeps the image undecoded. The bytes of one in a buffer view have not been checked yet, so they are left alone.
  static bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const uint8_t* bytes,
                        int size, void* self) {
    // For an image in a buffer view `image` stays empty, and `BytesOf` later takes its bytes
    // through the checked view.
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    // The URI was relative to the glTF file. From here on it is a path from the top of the bundle.
    if (!image->uri.empty()) image->uri = Of(self).lastRead;
    return true;
  }

  const SourceFile& file;
  Document& document;
  std::string lastRead;
};

/// Elements at a stride in a buffer view.
class Strided {
 public:
  Strided(std::span<const uint8_t> view, size_t offset, size_t stride, size_t count, int componentType, int width)
      : m_type(componentType), m_componentSize(tinygltf::GetComponentSizeInBytes(componentType)) {
    // Also refuses 8-byte doubles, which `Get` has no case for.
    if (m_componentSize <= 0 || m_componentSize > 4) throw FormatError("there is no component type {}", componentType);
    const size_t size = static_cast<size_t>(m_componentSize) * width;
    // A stride of 0 means that the elements are packed without gaps.
    m_stride = stride ? stride : size;
    // Subtracts and divides so that huge offsets and counts cannot wrap around; each test makes
    // the next one's subtraction valid. With a view of 100 bytes, offset 4, size 12 and stride 16,
    // 84 / 16 = 5, so at most 6 elements fit, and the last ends at byte 96.
    if (offset > view.size() || size > view.size() - offset || count == 0 ||
        count - 1 > (view.size() - offset - size) / m_stride) {
      throw FormatError("an accessor reaches outside its buffer view");
    }
    m_first = view.data() + offset;
  }

  // Checks nothing itself: `element` must be below the count given to the constructor, and
  // `component` below the width.
  double Get(size_t element, int component, bool normalized) const {
    const uint8_t* at = m_first + element * m_stride + component * m_componentSize;
    switch (m_type) {
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        return Integer<int8_t>(at, normalized);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return Integer<uint8_t>(at, normalized);
      case TINYGLTF_COMPONENT_TYPE_SHORT:
        return Integer<int16_t>(at, normalized);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return Integer<uint16_t>(at, normalized);
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return ReadAt<float>(at);
      default:
        return Integer<uint32_t>(at, normalized);
    }
  }

 private:
  template <class T>
  static double Integer(const uint8_t* at, bool normalized) {
    const double value = ReadAt<T>(at);
    // Normalized bytes map 127 to 1 and -127 to -1. The limit is for -128, which would fall just
    // below -1.
    return normalized ? std::max(value / std::numeric_limits<T>::max(), -1.0) : value;
  }

  int m_type;
  int m_componentSize;
  size_t m_stride;
  const uint8_t* m_first;
};

// Compares as doubles, because casting a number that does not fit an integer type is undefined.
bool IsIndex(double number, size_t count) { return number >= 0 && number < static_cast<double>(count); }

}  // namespace

Document::Document(SourceFile& file) {
  const auto size = static_cast<unsigned>(file.bytes.size());
  // The parser forgets a chunk's header when it checks the chunk's length.
  file.bytes.resize(size + kChunkHeaderSize);
  // Taken after the resize, which may move the bytes, and cut so that the added ones stay out of
  // the text.
  const std::string_view text = Text::AsText(file.bytes).substr(0, size);
  const bool isBinary = text.starts_with("glTF") && size >= kBinaryHeaderSize;
  // Comes before the parser sees the text. If the chunk's length is too large, `substr` stops at
  // the end of the file.
  CheckJsonDepth(isBinary ? text.substr(kBinaryHeaderSize, ReadAt<uint32_t>(&file.bytes[12])) : text);

  // The parser keeps a pointer to this, so it has to live until parsing is done.
  Sandbox sandbox{file, *this};
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks({Sandbox::Exists, Sandbox::Expand, Sandbox::Read, nullptr, &sandbox});
  parser.SetImageLoader(Sandbox::KeepImage, &sandbox);
  std::string error, warning;
  const bool parsed = isBinary ? parser.LoadBinaryFromMemory(&m_model, &error, &warning, file.bytes.data(), size)
                               : parser.LoadASCIIFromString(&m_model, &error, &warning, text.data(), size, "");
  if (!parsed) throw FormatError("{}", Text::Replace(Text::Trim(error), "\n", " "));
  if (!m_model.asset.version.starts_with("2.")) throw FormatError("it is not glTF 2");
  // Extensions that a file uses but does not require are let through. Quantized meshes need no
  // special path, since `Get` turns integer components into numbers.
  for (const std::string& extension : m_model.extensionsRequired) {
    if (extension != "KHR_mesh_quantization") throw FormatError("it needs the extension {}", extension);
  }
}

// Call this before allocating wherever the size is known, so that an oversized import throws
// first.
void Document::Charge(size_t bytes) {
  m_charged += bytes;
  if (m_charged > kMaxImportSize) throw FormatError("the model is too large");
}

std::span<const uint8_t> Document::ViewBytes(int index) const {
  const tinygltf::BufferView& view = At(m_model.bufferViews, index, "buffer view");
  const std::span<const uint8_t> buffer = At(m_model.buffers, view.buffer, "buffer").data;
  // The offset is tested first, or the subtraction could wrap around.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
    throw FormatError("buffer view {} reaches outside its buffer", index);
  }
  return buffer.subspan(view.byteOffset, view.byteLength);
}

// The span points into the model or its buffers, so it is valid only as long as the document.
std::span<const uint8_t> Document::BytesOf(const tinygltf::Image& image) const {
  if (image.bufferView >= 0) return ViewBytes(image.bufferView);
  if (image.image.empty()) throw FormatError("there is no image \"{}\"", image.uri);
  return image.image;
}

std::vector<double> Document::ReadNumbers(int index, int least, int most) {
  const tinygltf::Accessor& accessor = At(m_model.accessors, index, "accessor");
  const int width = tinygltf::GetNumComponentsInType(accessor.type);
  if (width < least || width > most) throw FormatError("accessor {} is of the wrong type", index);

  std::optional<Strided> dense;
  if (accessor.bufferView >= 0) {
    const std::span<const uint8_t> view = ViewBytes(accessor.bufferView);
    // The view can be indexed directly because `ViewBytes` has checked the index.
    dense.emplace(view, accessor.byteOffset, m_model.bufferViews[accessor.bufferView].byteStride, accessor.count,
                  accessor.componentType, width);
  } else if (accessor.count == 0 || accessor.count > kMaxImplicitCount) {
    throw FormatError("accessor {} has no data", index);
  }
  // A scalar is charged like a pair: 100 scalars count as 1600 bytes, and 100 triples as 2400.
  Charge(accessor.count * std::max(width, 2) * sizeof(double));

  // Starts as zeros, which is what elements keep when there is neither a dense view nor a sparse
  // value for them.
  std::vector<double> numbers(accessor.count * width);
  const auto copy = [&](const Strided& source, size_t from, size_t to) {
    for (int i = 0; i < width; ++i) numbers[to * width + i] = source.Get(from, i, accessor.normalized);
  };
  for (size_t i = 0; dense && i < accessor.count; ++i) copy(*dense, i, i);

  if (const auto& sparse = accessor.sparse; sparse.isSparse) {
    // Places and values are both packed, hence the stride of 0. A negative count turns into a huge
    // one here and is refused by `Strided`.
    const Strided places(ViewBytes(sparse.indices.bufferView), sparse.indices.byteOffset, 0, sparse.count,
                         sparse.indices.componentType, 1);
    const Strided values(ViewBytes(sparse.values.bufferView), sparse.values.byteOffset, 0, sparse.count,
                         accessor.componentType, width);
    for (int i = 0; i < sparse.count; ++i) {
      const double place = places.Get(i, 0, false);
      if (!IsIndex(place, accessor.count)) throw FormatError("a sparse value lies outside accessor {}", index);
      copy(values, i, static_cast<size_t>(place));
    }
  }
  // Done last, so that it covers dense and sparse values alike.
  if (!std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); })) {
    throw FormatError("accessor {} holds a number that is not finite", index);
  }
  return numbers;
}

std::vector<Vector4> Document::ReadVectors(int accessor, int least, int most, float padding) {
  const std::vector<double> numbers = ReadNumbers(accessor, least, most);
  std::vector<Vector4> vectors(m_model.accessors[accessor].count);
  // Cannot divide by zero, as `ReadNumbers` throws for an empty accessor. A colour of three
  // numbers read with a padding of 1 gets 1 as its fourth.
  const size_t width = numbers.size() / vectors.size();
  for (size_t i = 0; i < vectors.size(); ++i) {
    const auto at = [&](size_t part) { return part < width ? static_cast<float>(numbers[i * width + part]) : padding; };
    vectors[i] = {at(0), at(1), at(2), at(3)};
  }
  return vectors;
}

std::vector<float> Document::ReadFloats(int accessor) {
  const std::vector<double> numbers = ReadNumbers(accessor, 1, 1);
  return {numbers.begin(), numbers.end()};
}

std::vector<int> Document::ReadIndices(int accessor) {
  const std::vector<double> numbers = ReadNumbers(accessor, 1, 1);
  // Keeps the conversion to int below in range: the 32-bit index 4294967295 is refused.
  if (!std::ranges::all_of(numbers, [](double number) { return IsIndex(number, std::numeric_limits<int>::max()); })) {
    throw FormatError("accessor {} holds no indices", accessor);
  }
  return {numbers.begin(), numbers.end()};
}

std::vector<Matrix4x4> Document::ReadMatrices(int accessor) {
  const std::vector<double> numbers = ReadNumbers(accessor, 16, 16);
  std::vector<Matrix4x4> matrices(numbers.size() / 16);
  // The numbers keep the order of the file; nothing is transposed.
  for (size_t i = 0; i < matrices.size(); ++i) std::copy_n(&numbers[i * 16], 16, matrices[i].m);
  return matrices;
}

}  // namespace Engine::Gltf

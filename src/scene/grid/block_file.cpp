/*
 * Turns the bytes of a block file into a `BlockFile` and back. Reading goes from front to back:
 * each step takes its bytes off the front of one shrinking span, so the order of the calls is the
 * layout, from the header through the cell bits and the heights to the dynamic blocks. Sizes are
 * checked before anything is taken, and bad ones throw, so a caller never gets half a file.
 * Writing must keep the same order.
 */
#include "scene/grid/block_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

using Input = std::span<const uint8_t>;

constexpr int kHeightRecordSize = 6;
constexpr int kBlockHeaderSize = 5;
constexpr int kCellSize = 4;

// The count has 64 bits so that a caller's product, such as records times 6, cannot wrap before it
// is compared. A refused count leaves `rest` as it was.
Input TakeBytes(Input& rest, int64_t count) {
  if (count < 0 || count > std::ssize(rest)) throw FormatError("{} bytes are wanted and {} left", count, rest.size());
  const Input taken = rest.first(count);
  rest = rest.subspan(count);
  return taken;
}

template <class T>
T Take(Input& rest) {
  T value;
  // Copied and not cast, because a value may lie unaligned, such as the length behind a one-byte
  // id.
  std::memcpy(&value, TakeBytes(rest, sizeof(T)).data(), sizeof(T));
  return value;
}

template <class T>
void Put(Bytes& out, T value) {
  out.resize(out.size() + sizeof(T));
  std::memcpy(&out[out.size() - sizeof(T)], &value, sizeof(T));
}

void CheckHeader(const BlockFile& file) {
  const bool sidesFit = file.width >= 0 && file.height >= 0 && std::max(file.width, file.height) < Cell::kFar;
  // 65536 x 65536 would not fit an int, hence the wide product. Once it has passed, cell counts
  // and indices can be plain ints.
  if (!sidesFit || int64_t{file.width} * file.height > INT_MAX) {
    throw FormatError("no grid is {} x {}", file.width, file.height);
  }
  // The negated comparison also catches NaN, which a test for `<= 0` would let through.
  if (!(file.cellSize > 0.f) || !std::isfinite(file.cellSize)) throw FormatError("the cell size is {}", file.cellSize);
  if (!std::isfinite(file.base.x + file.base.y + file.base.z)) throw FormatError("the base is not a position");
}

Bytes ReadBits(Input& rest, int count) {
  // Rounded up to whole bytes: 10 cells take 2. The lowest bit comes first, so cell 9 is bit 1 of
  // the second byte.
  const Input bits = TakeBytes(rest, (int64_t{count} + 7) / 8);
  Bytes cells(count);
  for (int i = 0; i < count; ++i) cells[i] = (bits[i / 8] >> (i % 8)) & 1;
  return cells;
}

}  // namespace

std::string BlockFile::NameFor(std::string_view sceneName) { return fmt::format("LevelBlockData/{0}.dat", sceneName); }

BlockFile BlockFile::Read(Input bytes) {
  BlockFile file;
  file.width = Take<int32_t>(bytes);
  file.height = Take<int32_t>(bytes);
  file.base = Take<Vector3>(bytes);
  file.cellSize = Take<float>(bytes);
  CheckHeader(file);
  file.blocked = ReadBits(bytes, file.width * file.height);
  file.heights = ReadHeights(bytes, file.width * file.height);
  file.dynamicBlocks = ReadDynamicBlocks(bytes);
  return file;
}

std::vector<BlockFile::Height> BlockFile::ReadHeights(Input& rest, int cellCount) {
  std::vector<Height> heights;
  // Four bytes or fewer have no room for a record behind the count, so they mean no heights and
  // stay unread.
  if (rest.size() <= sizeof(int32_t)) return heights;
  const int64_t count = Take<int32_t>(rest);
  for (Input records = TakeBytes(rest, count * kHeightRecordSize); !records.empty();) {
    // Braces evaluate from left to right, which puts the cell before its value; the arguments of a
    // function call would have no such order.
    const Height height{Take<int32_t>(records), Take<int16_t>(records)};
    if (height.cell < 0 || height.cell >= cellCount) throw FormatError("there is no cell {} for a height", height.cell);
    heights.push_back(height);
  }
  return heights;
}

std::vector<BlockFile::DynamicBlock> BlockFile::ReadDynamicBlocks(Input& rest) {
  std::vector<DynamicBlock> blocks;
  // A tail with nothing behind the five bytes of a header ends the list without an error.
  while (rest.size() > kBlockHeaderSize) {
    DynamicBlock block{Take<uint8_t>(rest)};
    const int32_t length = Take<int32_t>(rest);
    if (length < 0) throw FormatError("dynamic block {} has a length of {}", block.id, length);
    for (Input cells = TakeBytes(rest, length - length % kCellSize); !cells.empty();) {
      block.cells.push_back({Take<uint16_t>(cells), Take<uint16_t>(cells)});
    }
    // A repeated id replaces the earlier block in its place, so ids stay unique.
    const auto earlier = std::ranges::find(blocks, block.id, &DynamicBlock::id);
    (earlier == blocks.end() ? blocks.emplace_back() : *earlier) = std::move(block);
  }
  return blocks;
}

Bytes BlockFile::Write() const {
  Bytes out;
  Put<int32_t>(out, width);
  Put<int32_t>(out, height);
  Put(out, base);
  Put(out, cellSize);
  for (size_t i = 0; i < blocked.size(); ++i) {
    // Every eighth cell starts a new byte, so `out.back()` is the one being filled.
    if (i % 8 == 0) out.push_back(0);
    if (blocked[i]) out.back() |= 1 << (i % 8);
  }
  Put<int32_t>(out, heights.size());
  for (const Height& record : heights) {
    Put(out, record.cell);
    Put(out, record.value);
  }
  for (const DynamicBlock& block : dynamicBlocks) {
    Put(out, block.id);
    // The length counts bytes, not cells: 3 cells give 12.
    Put<int32_t>(out, block.cells.size() * kCellSize);
    for (const Cell& cell : block.cells) {
      Put<uint16_t>(out, cell.x);
      Put<uint16_t>(out, cell.y);
    }
  }
  return out;
}

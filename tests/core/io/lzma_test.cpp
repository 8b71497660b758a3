/*
 * Checks packing into and unpacking from an LZMA wrapper: property bytes, the unpacked size at
 * offset 5, then the compressed stream. ZIP::Pack and ZIP::Unpack work on byte spans, and Unpack
 * returns how much input it used. DecompressInternal, reached through Unpacked, takes a buffer
 * from the allocator and reports failure by returning none, in some cases with a log line. Patched
 * damages a good wrapper at a chosen offset to produce the bad ones.
 */
#include "core/io/lzma.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/math/random.h"
#include "base/text/text.h"
#include "core/memory/memory_allocator.h"
#include "support/core_services.h"

namespace {

// The digits must be valid hex pairs, spaces aside, because the result is dereferenced directly.
Bytes Hex(std::string_view digits) { return *Text::FromHex(Text::Replace(digits, " ", "")); }

const Bytes kAbc = Hex("5D 00 00 40 00 03 00 00 00 00 30 98 88 90 77 4E A0");
/// "abcabcabcabc" as Python's lzma module writes it, with an end marker and an 8 MiB dictionary.
const Bytes kWithEndMarker = Hex("5D 00 00 80 00 0C 00 00 00 00 30 98 88 A7 EB 62 81 A3 FF FF 61 64 00 00");

// No value means that unpacking failed; an empty string is the good result for empty input.
std::optional<std::string> Unpacked(std::span<const uint8_t> wrapper) {
  const auto buffer = ZIP::Decompress::DecompressInternal(Memory::MemoryAllocator::Instance().CopyToBuffer(wrapper));
  return buffer ? std::optional<std::string>(buffer->text()) : std::nullopt;
}

Bytes Patched(Bytes wrapper, size_t offset, std::string_view digits) {
  std::ranges::copy(Hex(digits), wrapper.begin() + offset);
  return wrapper;
}

std::string Noise(size_t size, int seed) {
  Engine::RandomState random(seed);
  std::string bytes(size, 0);
  for (char& byte : bytes) byte = static_cast<char>(random.NextBits());
  return bytes;
}

TEST(Lzma, MatchesWhatOtherToolsWrite) {
  EXPECT_EQ(ZIP::Pack(Text::AsBytes("abc")), kAbc);
  EXPECT_EQ(Unpacked(kAbc), "abc");
  EXPECT_EQ(Unpacked(kWithEndMarker), "abcabcabcabc");
  // Offset 1 holds the dictionary size. Even the largest value has to unpack, though the text is
  // just three bytes long.
  EXPECT_EQ(Unpacked(Patched(kAbc, 1, "FFFFFFFF")), "abc");
}

TEST(Lzma, StopsExactlyWhereTheNextWrapperStarts) {
  std::vector<Bytes> wrappers{kWithEndMarker};
  // Sizes are squares from 0 to 1521, so each fits the 2000 bytes of output. Fixed seeds make a
  // failure repeatable.
  for (int size = 0; size < 40; ++size) wrappers.push_back(ZIP::Pack(Text::AsBytes(Noise(size * size, size))));
  Bytes output(2000);
  for (const Bytes& wrapper : wrappers) {
    Bytes followed = wrapper;
    followed.insert(followed.end(), kAbc.begin(), kAbc.end());
    EXPECT_EQ(ZIP::Unpack(followed, output), wrapper.size());
  }
  EXPECT_THROW(ZIP::Unpack(kAbc, std::span(output).first(2)), FormatError);
}

TEST(Lzma, BadWrappersFailWithTheirSizeInTheLog) {
  CoreServices core;
  // Where the header is too short or its first byte is invalid, the log gives the wrapper's own
  // length, 8 or 17. In the other cases it gives the unpacked size the header claims: 00004006,
  // read low byte first, is 0x06400000, or 104857600.
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(kAbc.begin(), kAbc.begin() + 8), "_8_"},
      {Bytes(kAbc.begin(), kAbc.end() - 3), "_3_"},
      {Patched(kAbc, 0, "E1"), "_17_"},
      {Patched(kAbc, 9, "00FFFFFF"), "_3_"},
      {Patched(kWithEndMarker, 5, "0D"), "_13_"},
      {Patched(kAbc, 5, "00004006"), "_104857600_"},
  };
  for (const auto& [wrapper, logged] : cases) {
    core.log.Clear();
    EXPECT_FALSE(Unpacked(wrapper));
    EXPECT_EQ(core.log.Count(logged), 1) << logged;
  }

  core.log.Clear();
  // One byte more than the last case above, so 104857601. From here on the size is turned down
  // without a log line.
  EXPECT_FALSE(Unpacked(Patched(kAbc, 5, "01004006")));
  EXPECT_FALSE(Unpacked(Patched(kAbc, 5, "FFFFFFFF")));
  EXPECT_EQ(core.log.Errors(), "");
}

TEST(Lzma, ThreadsRoundTripAtTheSameTime) {
  std::vector<std::jthread> threads;
  for (const size_t size : {0, 1, 70'000, 200'000}) {
    threads.emplace_back([size] {
      // The second half repeats the first, so the packer can find matches as far back as 200,000
      // bytes. Size 0 covers empty input.
      const std::string bytes = Noise(size, 1) + Noise(size, 1);
      EXPECT_TRUE(Unpacked(ZIP::Pack(Text::AsBytes(bytes))) == bytes) << size;
    });
  }
}

}  // namespace

/*
 * Packs and unpacks whole buffers with liblzma's raw coder behind a nine-byte header. Both
 * directions turn the header into options through `CoderOptions`, which refuses bad coder
 * properties before a coder starts, and then drive a `Coder`, the owner of the liblzma state for
 * one stream. `DecompressInternal` sits on top and turns an `Error` into a log entry and an empty
 * result.
 */
#include "core/io/lzma.h"

#include <lzma.h>

#include <algorithm>

#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

namespace ZIP {
namespace {

/// The header as it is stored.
struct [[gnu::packed]] Header {
  uint8_t contextBits;  ///< (pb * 5 + lp) * 9 + lc
  uint32_t dictionarySize;
  uint32_t unpackedSize;
};
// Packing keeps this at 1 + 4 + 4 = 9 bytes; aligned fields would make it 12.
static_assert(sizeof(Header) == kHeaderSize);

constexpr uint8_t kPackContextBits = 0x5D;
constexpr uint32_t kPackDictionarySize = 4 << 20;
constexpr uint32_t kPackFastBytes = 32;

Header ReadHeader(std::span<const uint8_t> wrapper) {
  if (wrapper.size() < kHeaderSize) throw FormatError("The LZMA header is cut short.");
  Header header;
  std::memcpy(&header, wrapper.data(), kHeaderSize);
  return header;
}

lzma_options_lzma CoderOptions(Header header) {
  lzma_options_lzma options{};
  // For example 0x5D is 93, which gives lc = 93 % 9 = 3, lp = 10 % 5 = 0 and pb = 93 / 45 = 2.
  options.lc = header.contextBits % 9;
  options.lp = header.contextBits / 9 % 5;
  options.pb = header.contextBits / 45;
  if (options.pb > LZMA_PB_MAX || options.lc + options.lp > LZMA_LCLP_MAX) {
    throw FormatError("The LZMA coder properties are not valid.");
  }
  // No match reaches further back than the data is long, whatever the header asks to have allocated.
  options.dict_size =
      std::max(std::min(uint32_t{header.dictionarySize}, uint32_t{header.unpackedSize}), LZMA_DICT_SIZE_MIN);
  options.ext_size_low = header.unpackedSize;
  return options;
}

class Coder {
 public:
  Coder(lzma_ret (*start)(lzma_stream*, const lzma_filter*), lzma_options_lzma options,
        std::span<const uint8_t> input) {
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret status = start(&m_stream, filters);
    if (status != LZMA_OK) throw Error("The LZMA coder could not start (status {}).", static_cast<int>(status));
    m_stream.next_in = input.data();
    m_stream.avail_in = input.size();
  }
  // A copy would share the liblzma state behind `m_stream`, and both destructors would free it.
  Coder(const Coder&) = delete;
  ~Coder() { lzma_end(&m_stream); }

  /// Runs until the stream ends (true), or `output` is full or the input used up (false).
  bool Run(std::span<uint8_t> output) {
    uint8_t spare = 0;  // the decoder makes no progress without room, not even on a stream of no bytes
    m_stream.next_out = output.empty() ? &spare : output.data();
    m_stream.avail_out = std::max<size_t>(output.size(), 1);
    const lzma_ret status = lzma_code(&m_stream, LZMA_FINISH);
    // Neither status is fatal: `Pack` adds room and calls again, while `Unpack` takes false as a
    // cut stream.
    if (status == LZMA_OK || status == LZMA_BUF_ERROR) return false;
    if (status != LZMA_STREAM_END) throw FormatError("The LZMA stream is corrupt.");
    return true;
  }

  size_t bytesRead() const { return m_stream.total_in; }
  size_t bytesWritten() const { return m_stream.total_out; }

 private:
  lzma_stream m_stream = LZMA_STREAM_INIT;
};

}  // namespace

Bytes Pack(std::span<const uint8_t> bytes) {
  if (bytes.size() > INT32_MAX) throw OutOfRange("{} bytes are too many for one LZMA wrapper.", bytes.size());
  // The header names the full 4 MiB even when `CoderOptions` gives the encoder less; for 10,000
  // bytes both encoder and decoder use 10,000.
  const Header header{kPackContextBits, kPackDictionarySize, static_cast<uint32_t>(bytes.size())};
  lzma_options_lzma options = CoderOptions(header);
  options.mode = LZMA_MODE_NORMAL;
  options.mf = LZMA_MF_BT4;
  options.nice_len = kPackFastBytes;

  Coder encoder(lzma_raw_encoder, options, bytes);
  Bytes wrapper(kHeaderSize + bytes.size() / 2 + 64);
  std::memcpy(wrapper.data(), &header, kHeaderSize);
  // `bytesWritten` counts over all runs, so each pass goes on right behind the last; 1,000 bytes
  // start with a wrapper of 573, then 1,146. The span is made anew because `resize` may move the
  // storage.
  while (!encoder.Run(std::span(wrapper).subspan(kHeaderSize + encoder.bytesWritten()))) {
    wrapper.resize(wrapper.size() * 2);
  }
  wrapper.resize(kHeaderSize + encoder.bytesWritten());
  return wrapper;
}

uint32_t UnpackedSize(std::span<const uint8_t> wrapper) { return CoderOptions(ReadHeader(wrapper)).ext_size_low; }

size_t Unpack(std::span<const uint8_t> wrapper, std::span<uint8_t> output) {
  lzma_options_lzma options = CoderOptions(ReadHeader(wrapper));
  const uint32_t size = options.ext_size_low;
  if (size > output.size()) throw FormatError("The LZMA stream has {} bytes, not up to {}.", size, output.size());
  // Accepts an end marker although the size is known; `Pack` leaves this flag off and writes no
  // marker.
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;

  Coder decoder(lzma_raw_decoder, options, wrapper.subspan(kHeaderSize));
  if (!decoder.Run(output.first(size)) || decoder.bytesWritten() != size) {
    throw FormatError("The LZMA stream is cut short.");
  }
  // Input behind the stream's end is not counted, so a following wrapper starts at this offset.
  return kHeaderSize + decoder.bytesRead();
}

Ref<Memory::MemoryBuffer> Decompress::DecompressInternal(const Ref<Memory::MemoryBuffer>& buffer) {
  uint32_t size = buffer->size();  // names the package in the error message, until its header gives a better figure
  try {
    size = UnpackedSize(buffer->data());
    // Checked before a buffer is requested, so a header cannot ask for more than 104,857,600
    // bytes.
    if (size > kMaxUnpackedSize) return nullptr;
    Ref<Memory::MemoryBuffer> unpacked = Memory::MemoryAllocator::Instance().GetBuffer(size);
    Unpack(buffer->data(), unpacked->data());
    return unpacked;
  } catch (const Error& error) {
    LogSystem::LogError("{}_{}", size, error.what());
    return nullptr;
  }
}

}  // namespace ZIP

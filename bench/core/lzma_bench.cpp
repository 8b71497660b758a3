/*
 * Compares the game's LZMA unpacking with a direct call of liblzma on the same 20 MiB package.
 * Each iteration runs both in turn and adds up their processor time, from which the two counters
 * are made.
 */
#include <benchmark/benchmark.h>
#include <lzma.h>

#include <ctime>
#include <memory>

#include "base/math/random.h"
#include "base/text/text.h"
#include "core/io/lzma.h"
#include "core/memory/memory_allocator.h"

namespace {

constexpr uint32_t kSize = 20 << 20;

/// Text that packs about as well as the game's tables do.
Ref<Memory::MemoryBuffer> MakePackage() {
  Engine::RandomState random(1);
  std::string text;
  for (int row = 0; text.size() < kSize; ++row) {
    text += fmt::format("[{}] = {{ name = \"item_{}\", price = {}, stack = 99 }},\n", row, random.Range(0, 5000),
                        random.Range(0, 100000));
  }
  // The last row usually overshoots the size, so the text is cut to exactly kSize, which the bare
  // decoder relies on.
  return Memory::MemoryAllocator::Instance().CopyToBuffer(ZIP::Pack(Text::AsBytes(text).first(kSize)));
}

bool UnpackWithBareLibrary(std::span<const uint8_t> wrapper) {
  // The header is skipped, not read, so these settings have to suit what ZIP::Pack writes. The raw
  // stream does not tell its unpacked size either, hence ext_size_low.
  lzma_options_lzma options{.dict_size = 4 << 20, .lc = 3, .lp = 0, .pb = 2, .ext_size_low = kSize};
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  const auto output = std::make_unique_for_overwrite<uint8_t[]>(kSize);
  size_t read = ZIP::kHeaderSize, written = 0;
  return lzma_raw_buffer_decode(filters, nullptr, wrapper.data(), &read, wrapper.size(), output.get(), &written,
                                kSize) == LZMA_OK;
}

template <class F>
double CpuSeconds(F work) {
  // Processor time of the whole process, so waiting for a core does not count.
  const std::clock_t start = std::clock();
  work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// Takes turns with the bare library, so that "ratio" holds on a busy machine too.
void Unpack20MiBAgainstBareLibrary(benchmark::State& state) {
  const Ref<Memory::MemoryBuffer> package = MakePackage();
  double ours = 0, bare = 0;
  bool sound = true;
  for (auto _ : state) {
    ours += CpuSeconds([&] { sound &= static_cast<bool>(ZIP::Decompress::DecompressInternal(package)); });
    bare += CpuSeconds([&] { sound &= UnpackWithBareLibrary(package->data()); });
  }
  if (!sound) state.SkipWithError("the package did not unpack");
  state.counters["milliseconds"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
  // Above 1 the game's unpacking is the slower one: 0.6 s against 0.5 s gives 1.2.
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(Unpack20MiBAgainstBareLibrary)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

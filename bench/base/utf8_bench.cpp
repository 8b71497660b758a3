#include <benchmark/benchmark.h>

#include <string>

#include "base/text/utf8.h"

namespace {

/// About `size` characters of mostly ASCII mark-up with a few Chinese words in it, as notices and chat come.
std::u32string MostlyAscii(size_t size) {
  static const std::u32string line = U"<font color=\"#ffcc00\">活动公告</font> Double rewards from 10:00 to 22:00.\n";
  std::u32string characters;
  while (characters.size() < size) characters += line;
  return characters;
}

/// Encoding a whole text, the converters' step: the time per character should not depend on the size.
void EncodeText(benchmark::State& state) {
  const std::u32string characters = MostlyAscii(static_cast<size_t>(state.range(0)) * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(Utf8::Encode(characters));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * characters.size()));
}
BENCHMARK(EncodeText)->ArgName("K")->Arg(1)->Arg(64);

/// The same text appended a character at a time, as the readers of UTF-16 and Latin-1 do.
void AppendCharacters(benchmark::State& state) {
  const std::u32string characters = MostlyAscii(static_cast<size_t>(state.range(0)) * 1024);
  for (auto _ : state) {
    std::string text;
    for (char32_t character : characters) Utf8::Append(text, character);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * characters.size()));
}
BENCHMARK(AppendCharacters)->ArgName("K")->Arg(1)->Arg(64);

}  // namespace

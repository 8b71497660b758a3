#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "ui/game/html_to_rtf.h"

namespace {

/// A notice of about `bytes` bytes: paragraphs with coloured and sized runs, styled spans, entities, a comment and
/// Chinese text, as the servers send them.
std::string Notice(size_t bytes) {
  static const std::string paragraph =
      R"(<p><font color="#ffcc00" size="5">活动公告</font>&nbsp;<b>Double</b> rewards<br/>)"
      R"(<span style="color:rgb(255, 64, 16);font-size:12px">from 10:00 to 22:00</span>, )"
      R"(<i>all realms</i>&amp;<strong>all players</strong>.<!-- reviewed --></p>)"
      "\n";
  std::string html;
  while (html.size() < bytes) html += paragraph;
  return html;
}

/// One conversion; the time per byte should not grow with the size.
void ConvertHtmlNotice(benchmark::State& state) {
  const std::string html = Notice(static_cast<size_t>(state.range(0)) * 1024);
  HtmlToRtf& converter = HtmlToRtf::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(converter.to_richtext(html));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.SetComplexityN(static_cast<int64_t>(html.size()));
}
BENCHMARK(ConvertHtmlNotice)->ArgName("KB")->Arg(1)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Complexity(benchmark::oN);

/// A font tag of `count` attributes, as a hostile notice has them: each new name is checked against those before it.
std::string ManyAttributes(int64_t count) {
  std::string html = "<font";
  for (int64_t i = 0; i < count; ++i) html += fmt::format(R"( a{}="1")", i);
  return html + ">x</font>";
}

/// A span whose style is `count` colour pairs: each opens a colour that the span's end closes.
std::string ManyStylePairs(int64_t count) {
  std::string html = R"(<span style=")";
  for (int64_t i = 0; i < count; ++i) html += "color:red;";
  return html + R"(">x</span>)";
}

void ConvertHostileNotice(benchmark::State& state, std::string (*make)(int64_t)) {
  const std::string html = make(state.range(0));
  HtmlToRtf& converter = HtmlToRtf::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(converter.to_richtext(html));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.SetComplexityN(state.range(0));
}
// Up to ten times the sizes that once took seconds: 400 000 attributes (3.9 MB) and 2 000 000 pairs (22 MB).
BENCHMARK_CAPTURE(ConvertHostileNotice, Attributes, ManyAttributes)
    ->ArgName("attributes")
    ->RangeMultiplier(10)
    ->Range(4000, 400000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(ConvertHostileNotice, StylePairs, ManyStylePairs)
    ->ArgName("pairs")
    ->RangeMultiplier(10)
    ->Range(20000, 2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

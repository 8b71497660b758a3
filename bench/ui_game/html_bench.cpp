#include <benchmark/benchmark.h>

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

}  // namespace

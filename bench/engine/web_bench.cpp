/*
 * Times four downloads at once from a test server while frames run at a set interval. All requests
 * are sent before the first frame, then a sleep and a frame alternate until every one is done.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

#include "engine/web/web_request.h"
#include "support/test_engine.h"
#include "support/test_web_server.h"

using namespace Engine;

namespace {

struct Discard final : DownloadHandler {
  // Drops the bytes, so that no stored copy of the file adds to the memory figure.
  bool ReceiveData(std::span<const uint8_t>) override { return true; }
};

double PeakMebibytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this peak in KiB. It never falls during the life of the process, so an earlier,
  // larger peak hides later growth.
  return usage.ru_maxrss / 1024.0;
}

/// 200 MB in four transfers, with frames so many milliseconds apart. Run it alone for a true memory figure.
void DownloadAtFrameTime(benchmark::State& state) {
  constexpr int kTransfers = 4;
  constexpr int64_t kSize = 50'000'000;
  TestWebServer server;
  server.Serve("/file", std::string(kSize, 'x'));
  TestEngine engine;
  // Read once the served string exists, so its 50 MB are not counted as growth.
  const double memoryBefore = PeakMebibytes();

  for (auto _ : state) {
    std::vector<Ref<WebRequest>> requests;
    for (int i = 0; i < kTransfers; ++i) {
      requests.push_back(WebRequest::Get(server.Url("/file")));
      requests.back()->set_downloadHandler(New<Discard>());
      requests.back()->Send();
    }
    while (!std::ranges::all_of(requests, [](const auto& request) { return request->isDone(); })) {
      std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
      engine.RunFrames();
    }
  }
  state.SetBytesProcessed(state.iterations() * kTransfers * kSize);
  state.counters["extraMiB"] = PeakMebibytes() - memoryBefore;
}
BENCHMARK(DownloadAtFrameTime)->Arg(100)->Arg(33)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Times the fetch of forty generated files by byte range out of one archive served by a local
 * nginx, and the parsing of a version list of 30,000 entries. PublishArchive writes the archive
 * and hands back its records, from which both FetchWithClient and FetchWithTools take their
 * ranges, so the two move the same bytes. The rounds alternate between them and add up the seconds
 * of each. One flag gathers failures from both sides and is looked at after the last round.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/time.h"
#include "resource/download/download_batch.h"
#include "support/download_services.h"
#include "support/test_nginx.h"

namespace {

constexpr int kFileCount = 40;
constexpr int kFileSize = 5'000'000;

template <class F>
double Seconds(F work) {
  const double start = Engine::Time::preciseRealtime();
  work();
  return Engine::Time::preciseRealtime() - start;
}

/// A line of the process's status: "VmRSS:" is its memory now, "VmHWM:" the peak.
double Mebibytes(std::string_view key) {
  // Reads word by word up to the key; the number behind it is in kibibytes. If the key never turns
  // up, the stream is at its end and the result is 0.
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != key) continue;
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

TestRelease PublishArchive(const TempFolder& site) {
  TestRelease::Files files;
  for (int i = 0; i < kFileCount; ++i) files[fmt::format("files/{}", i)] = Noise(kFileSize, i);
  TestRelease release(files);
  // Moves the archive out of the release, so that its 200 MB are not still held when the memory is
  // measured; the records stay.
  site.Write("V1/ResData.bytes", std::exchange(release.archive, {}));
  return release;
}

/// Frames follow each other without waiting, as they do with a fixed step.
bool FetchWithClient(DownloadServices& client, const TestRelease& release) {
  release.Announce();
  // Empty until one of the callbacks has run. Both write to this local by reference, so the
  // function must not return earlier.
  std::optional<bool> succeeded;
  const auto batch = DownloadModel::DownloadBatch::Instance().Clear();
  for (const auto& record : release.records) batch->AddDownloadURL(record.name, Any(), false, false, false);
  batch->OnSuccess([&] { succeeded = true; })->OnError([&](auto&) { succeeded = false; })->Start(nullptr);
  while (!succeeded) client.RunFrames();
  return *succeeded;
}

bool FetchWithTools(const std::string& archiveUrl, const TestRelease& release, const TempFolder& target) {
  std::vector<std::string> transfers;
  for (const auto& record : release.records) {
    // Both ends of a curl range are inclusive: a record at 0 with 5,000,000 bytes asks for
    // 0-4999999.
    transfers.push_back(fmt::format("-sf --noproxy '*' -r {}-{} -o {} {}", record.begin,
                                    record.begin + record.length - 1, record.digest, archiveUrl));
  }
  const std::string command = fmt::format("cd '{}' && curl --no-progress-meter --parallel {} && sha1sum * >/dev/null",
                                          target.path(), Text::Join(transfers, " --next "));
  return std::system(command.c_str()) == 0;
}

/// Takes turns with `curl --parallel` and `sha1sum`, so that "ratio" holds on a busy machine too.
void Download40FilesOf5MBByRangeAgainstCurl(benchmark::State& state) {
  const TempFolder site;
  const TestRelease release = PublishArchive(site);
  const TestNginx nginx(site.path());
  DownloadServices client;
  Download::DownloadDispatch::Instance().SetBigFileURL(nginx.Url("/"));
  // Gives freed heap pages back to the system; otherwise they would count in memoryBefore and make
  // extraMiB too small.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
  const double memoryBefore = Mebibytes("VmRSS:");

  double ours = 0, tools = 0;
  bool sound = true;
  for (auto _ : state) {
    const TempFolder target;
    ours += Seconds([&] { sound &= FetchWithClient(client, release); });
    // Outside both timings, and needed so that the next round starts without the files of this
    // one.
    std::filesystem::remove_all(client.data / "Data/files");
    tools += Seconds([&] { sound &= FetchWithTools(nginx.Url("/V1/ResData.bytes"), release, target); });
  }
  if (!sound) state.SkipWithError("a download failed");
  // The benchmark's own time covers both contenders, so ours is reported apart: 10 seconds over 5
  // rounds give 2000.
  state.counters["milliseconds"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / tools;
  // Peak less starting memory of this process alone; curl and sha1sum run in child processes and
  // do not count.
  state.counters["extraMiB"] = Mebibytes("VmHWM:") - memoryBefore;
}
BENCHMARK(Download40FilesOf5MBByRangeAgainstCurl)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Each parse also frees the list before it.
void ParseVersionListOf30000Entries(benchmark::State& state) {
  TestRelease::Files files;
  // Spreads the entries over 100 folders: entry 12345 becomes scene/models/group_45/model_12345.
  for (int i = 0; i < 30'000; ++i) files[fmt::format("scene/models/group_{}/model_{}.", i % 100, i)] = Noise(8, i);
  const auto reader = ReaderOver(TestRelease(files).List());
  for (auto _ : state) {
    if (!Download::DownloadResVersion::Instance().ParseServerVersion(reader)) state.SkipWithError("it does not parse");
  }
}
BENCHMARK(ParseVersionListOf30000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/platform/runtime.h"
#include "support/fuzz.h"

// Written for each target by fuzz/CMakeLists.txt: registers the type information of the library it links, and gives
// the processor time that one input may take.
void RegisterLinkedTypes();
int InputMilliseconds();

namespace Fuzz {

namespace {

// A copy of the standard error taken before libFuzzer may close it (-close_fd_mask), so that a failure is still told.
int g_report = 2;

// An empty folder of its own, removed with what the engine left in it when the process ends.
class TempFolder {
 public:
  TempFolder() : m_path((std::filesystem::temp_directory_path() / "wayfarer-fuzz-XXXXXX").string()) {
    if (!mkdtemp(m_path.data())) Fail("no temporary folder can be made");
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// Declared in this order, the folders outlive the engine.
TempFolder g_appFiles, g_data;
std::unique_ptr<Engine::Runtime> g_runtime;

/// The processor time of the whole process, worker threads included, which the load of other processes leaves alone.
std::chrono::nanoseconds ProcessorTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// One input and the frame after it.
std::chrono::nanoseconds Timed(Input input) {
  const std::chrono::nanoseconds started = ProcessorTime();
  Test(input);
  g_runtime->RunFrame();
  return ProcessorTime() - started;
}

}  // namespace

void RunFrames(int count) {
  for (int i = 0; i < count; ++i) g_runtime->RunFrame();
}

void Fail(std::string_view what) {
  dprintf(g_report, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace Fuzz

// A headless engine over two empty folders runs for the whole process, as the parsers' owners expect one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::g_report = dup(2);
  RegisterLinkedTypes();
  Fuzz::g_runtime = std::make_unique<Engine::Runtime>(Engine::Options{
      .appFiles = Fuzz::g_appFiles.path(),
      .data = Fuzz::g_data.path(),
      .display = Engine::Options::Display::None,
      .fixedStep = 1.f / 32.f,
  });
  return 0;
}

// A slow input is tried again before it fails the run, so that the first use of something that is made once, or a
// stall of the whole machine, is not taken for a slow parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using std::chrono::milliseconds;
  const milliseconds allowed(InputMilliseconds());
  if (Fuzz::Timed({data, size}) <= allowed) return 0;
  const auto again = std::chrono::duration_cast<milliseconds>(Fuzz::Timed({data, size}));
  if (again > allowed) {
    Fuzz::Fail("one input took " + std::to_string(again.count()) + " ms of processor time, more than the " +
               std::to_string(allowed.count()) + " ms allowed");
  }
  return 0;
}

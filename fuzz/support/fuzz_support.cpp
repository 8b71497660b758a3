#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/runtime.h"
#include "support/fuzz.h"

// Written for each target by fuzz/CMakeLists.txt: registers the type information of the library it links.
void RegisterLinkedTypes();

namespace Fuzz {

namespace {

// A copy of the standard error taken before libFuzzer may close it (-close_fd_mask), so that a failure is still told.
int g_report = 2;
std::unique_ptr<Engine::Runtime> g_runtime;

std::string NewFolder() {
  std::string path = (std::filesystem::temp_directory_path() / "wayfarer-fuzz-XXXXXX").string();
  if (!mkdtemp(path.data())) Fail("no temporary folder can be made");
  return path;
}

}  // namespace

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
      .appFiles = Fuzz::NewFolder(),
      .data = Fuzz::NewFolder(),
      .display = Engine::Options::Display::None,
      .fixedStep = 1.f / 32.f,
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Test({data, size});
  Fuzz::g_runtime->RunFrame();
  return 0;
}

/*
 * Runs shell commands for tests and gives back their exit status with the merged output.
 */
#include "support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "base/error.h"

ShellResult RunShell(const std::string& command) {
  // The parentheses make the redirection cover a whole list of commands, not just the last.
  std::FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) throw IoError("cannot run {}", command);
  std::string output;
  char buffer[4096];
  while (const size_t size = std::fread(buffer, 1, sizeof(buffer), pipe)) output.append(buffer, size);
  const int status = pclose(pipe);
  // Signal 9 gives 137, as a shell reports it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

std::string ProgramPath(const std::string& name) {
  // The link leads to the running test, so `name` is taken to lie beside it.
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

std::string UnderDisplay(const std::string& command, const std::string& screen) {
  // Tests that start together would all find the same first free display.
  return fmt::format("xvfb-run -n {} -a -s '-screen 0 {}x24' {}", 100 + getpid() % 20000, screen, command);
}

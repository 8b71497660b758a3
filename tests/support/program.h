#pragma once

#include <string>

struct ShellResult {
  int status;          ///< 128 and more for a signal
  std::string output;  ///< both streams
};

ShellResult RunShell(const std::string& command);

/// A program of this build, such as "wayfarer".
std::string ProgramPath(const std::string& name);

/// The command with a virtual display of its own, a screen of that size.
std::string UnderDisplay(const std::string& command, const std::string& screen = "1600x1200");

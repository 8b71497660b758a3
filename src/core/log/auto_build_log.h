#pragma once

#include "engine/platform/log.h"

/// Messages of build tools, with the prefixes that a build server looks for.
class AutoBuildLog {
 public:
  static void LogError(const std::string& error) { Engine::Log::Error("构建失败: 停止构建 原因:" + error); }
  static void LogWaring(const std::string& info) { Engine::Log::Info("构建警告:" + info); }
  static void Log(const std::string& info) { Engine::Log::Info("构建日志:" + info); }
};

#pragma once

#include <string>

#include "core/core_singleton.h"

/// Brings every service of the client up, and takes them down again at quit.
class ModelDispatch final : public CoreSingleton<ModelDispatch> {
 public:
  /// Where the deployment's settings lie under a data path.
  NATIVE static std::string ConfigFile(const std::string& dataPath);

  /// `path` is the data path. Managers register their per-frame steps as they start, so this order is the frame's too.
  void Init(const std::string& path);
  /// Reads the settings into `GlobalConfig`. A file that cannot be read is logged.
  void InitCoreConfig();

  /// Whether "ShowReporter" asks for the log viewer's record panel.
  PROPERTY bool isShowRecordPanel() const { return m_showRecordPanel; }

 private:
  friend CoreSingleton;
  ModelDispatch() = default;

  void Quit();

  bool m_showRecordPanel = false;
};

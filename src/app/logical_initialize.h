#pragma once

#include <string>

#include "engine/scene/component.h"

/// The one component of the start-up scene. Once in a process, it seeds the data folder and brings the client up.
/// After a failure the client stays on that scene.
class LogicalInitialize final : public Engine::Component {
 public:
  /// The folder that holds the read-only files' folder.
  static std::string IP2Fordel();

 private:
  void OnStart() override;
  static void InitResolutionMobile();
  static Engine::Routine RunMobile();
  static Engine::Routine CopyChangeImge(std::string dataPath);
  /// Leaves an existing file alone, so what a player or an update has changed stays.
  static Engine::Routine CopyOne(std::string internalPath, std::string externalPath);

  static inline bool m_bIsStart = false;
};

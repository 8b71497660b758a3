#pragma once

#include "base/list.h"
#include "core/core_singleton.h"

/// Reads the lists of bundles that must be on the device before a scene is loaded.
class ScenePreDownloadData final : public CoreSingleton<ScenePreDownloadData> {
 public:
  static inline std::string PREDOWNLOD_UI_ROOT = "ui/";

  /// One bundle a line; only CR LF ends a line. Appends the file names that `allDepends` lacks: a line below "ui/" or
  /// "scene/" as it is, and any other as a scene bundle with its dependencies.
  void ParseScenePreDownLoad(std::string_view script, const Ref<List<std::string>>& allDepends);
  /// Does nothing; scripts may patch it.
  void ParseTxt(std::string_view text);

  /// The lines of the last list.
  std::vector<std::string> m_Scripts;

 private:
  friend CoreSingleton;
  ScenePreDownloadData() = default;
};

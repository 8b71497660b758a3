/*
 * Turns a text list of bundles into names of files to download, and looks up the dependencies of
 * those listed without a root.
 */
#include "scene/load/scene_pre_download_data.h"

#include "base/text/text.h"
#include "core/io/file_system.h"
#include "scene/load/scene_bundles.h"

void ScenePreDownloadData::ParseScenePreDownLoad(std::string_view script, const Ref<List<std::string>>& allDepends) {
  m_Scripts = Text::Split(script, "\r\n");
  for (const std::string& line : std::vector(m_Scripts)) {
    if (line.empty() || !FileSystem::CheckRelativeName(line)) continue;
    const bool isFileName = line.starts_with(PREDOWNLOD_UI_ROOT) || line.starts_with(SceneBundles::kRoot);
    const std::string file = isFileName ? line : SceneBundles::kRoot + line;
    if (!allDepends->Contains(file)) allDepends->Add(file);
    // Done even if the file was in the list already, since a line with its root adds it without
    // dependencies.
    if (!isFileName) ResLoadManifest::GetAllDepends(SceneBundles::kRoot, line, allDepends, false);
  }
}

void ScenePreDownloadData::ParseTxt(std::string_view) {}

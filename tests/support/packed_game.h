#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bitmap.h"
#include "pack/packer.h"
#include "support/download_services.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_nginx.h"

/// A game of one entry script, packed and served, which the real program downloads and runs headless. Each run starts
/// from a fresh data folder, since the program keeps its settings there. Link the test with `pack`.
class PackedGame {
 public:
  explicit PackedGame(const std::string& entryScript) {
    source.Write("pack.json", R"({"version": 1})");
    source.Write("LuaE/GameEntry.lua", ReadWholeFile(entryScript));
    Pack::PackGame(source.path(), site.path());
  }

  /// A new data folder, for files that the next run is to find there.
  TempFolder& FreshData() {
    data = std::make_unique<TempFolder>();
    ran = false;
    return *data;
  }
  /// Runs the program on the data folder (a fresh one unless `FreshData` was called since the last run), with these
  /// further settings lines and command-line options, and keeps the last frame.
  ShellResult Run(const std::string& settings, const std::string& options) {
    if (!data || ran) FreshData();
    ran = true;
    appFiles.Write("AppFiles/GameConfig.txt",
                   fmt::format("{}IsLocal=1\nAPK_CONFIG_URL={}\n{}", kDownloadSettings, nginx.Url("/"), settings));
    return RunShell(fmt::format("timeout 300 {} --app-files {} --data {} --headless --screenshot {} {}",
                                ProgramPath("wayfarer"), appFiles.path(), data->path(), *data / "shot.png", options));
  }

  /// Red, green and blue bytes of a pixel of the last frame, counted from the bottom left.
  std::vector<int> Pixel(int x, int y) const {
    const Engine::Bitmap shot = Engine::Bitmap::Decode(Text::AsBytes(data->Read("shot.png")));
    const size_t at = (static_cast<size_t>(y) * shot.width + x) * 4;
    return {shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]};
  }
  /// Copies the last frame to the folder that WAYFARER_SCREENSHOTS names, if any.
  void Keep(const std::string& name) const {
    if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
      std::filesystem::copy_file(*data / "shot.png", std::string(folder) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  TempFolder source;
  TempFolder site;
  TempFolder appFiles;
  std::unique_ptr<TempFolder> data;
  TestNginx nginx{site.path()};

 private:
  bool ran = false;
};

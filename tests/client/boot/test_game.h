/*
 * Writes a complete source folder on construction and leaves the site folder empty for the test to
 * pack into, both of them temporary and its own.
 */
#pragma once

#include "support/test_bundles.h"

/// The source folder of a small game with one of everything.
struct TestGame {
  TestGame() {
    // The crate's material takes its picture from the paint bundle, so showing the crate needs
    // both bundles. The path with a space and Chinese characters tests the handling of names.
    const SourceFiles files{
        {"pack.json", R"({"version": 3, "tags": {"town": ["scene/", "notes/"]}})"},
        {"LuaE/GameEntry.lua", ReadWholeFile("tests/client/boot/game_entry.lua")},
        {"Lua/greeting.lua", "return 'hello'"},
        {"Text/items.txt", "sword"},
        {"Archives/Maps/maps/town.txt", "streets"},
        {"Files/notes/读 我.txt", "read me"},
        {"Bundles/ui/login.bundle/login.txt", "welcome"},
        {"Bundles/scene.root/paint.bundle/green.png", PlainPng(0, 255, 0)},
        {"Bundles/scene.root/props/crate.bundle/crate.node.json",
         R"({"components": [{"class": "MeshFilter", "sharedMesh": "Cube"}, {"class": "MeshRenderer", "sharedMaterial":
             {"shader": "Unlit/Texture", "values": {"_MainTex": "@paint:green.png"}}}]})"},
    };
    for (const auto& [path, contents] : files) source.Write(path, contents);
  }

  TempFolder source;
  TempFolder site;
};

#include "engine/scene/layers.h"

namespace Engine {

namespace {

// Content stores layers by number too: only add names, and leave the last layer without one.
constexpr std::string_view kNames[Layers::Count] = {
    "Default",         "",         "",       "",        "Water",  "UI",      "",        "",
    "Juese",           "Floor",    "Item",   "Trriger", "Hide",   "Bloom",   "UIScene", "UIHide",
    "Dynamic Objects", "SafeArea", "Gantry", "Hero",    "Scene1", "Scene2",  "Scene3",  "Scene4",
    "Scene5",          "Scene6",   "Scene7", "Scene8",  "Scene9", "Scene10",
};

}  // namespace

int Layers::Find(std::string_view name) {
  for (int layer = 0; layer < Count && !name.empty(); ++layer) {
    if (kNames[layer] == name) return layer;
  }
  return -1;
}

std::string_view Layers::NameOf(int layer) { return layer >= 0 && layer < Count ? kNames[layer] : ""; }

}  // namespace Engine

#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/render/immediate/internal/immediate_input.h"
#include "engine/render/mesh/mesh.h"

struct ImDrawData;
struct ImGuiContext;

namespace Engine {

class Material;
class Texture;
class Texture2D;

/// The immediate-mode library's context and what it drew. The frame loop lays the windows out after the UI's
/// rebuild, and the renderer paints them after everything else.
class ImmediatePass {
 public:
  static ImmediatePass& Instance();

  void AddDrawer(const Delegate<void()>& drawer);
  void RemoveDrawer(const Delegate<void()>& drawer);
  int drawerCount() const;
  const ImmediateInput& input() const { return m_input; }

  /// Runs the drawers and turns their windows into a mesh. Nothing at all while there are none.
  void Build();
  /// Over the screen, in the order the library gave.
  void Paint();
  /// Forgets the context, with the windows' state.
  void Shutdown();

 private:
  /// One run of indices of one texture within one clipping rectangle.
  struct Command {
    Texture* texture;
    Rect clip;
  };

  void Start();
  void MakeFontTexture();
  void RunDrawers();
  void Fill(const ImDrawData& data);

  std::vector<Delegate<void()>> m_drawers;
  bool m_isRunning = false;
  ImGuiContext* m_context = nullptr;
  ImmediateInput m_input;
  Ref<Texture2D> m_fontTexture;
  Ref<Material> m_material;
  Ref<Mesh> m_mesh;
  std::vector<Command> m_commands;
  std::vector<std::vector<int>> m_indices;
  Vector2 m_screenSize;
};

}  // namespace Engine

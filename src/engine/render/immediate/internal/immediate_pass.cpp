#include "engine/render/immediate/internal/immediate_pass.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <string_view>
#include <vector>

#include <fmt/ranges.h>

#include "engine/controls/text/font.h"
#include "engine/platform/log.h"
#include "engine/render/internal/painter.h"
#include "engine/render/material/material.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

constexpr float kFontPixels = 16.f;
/// The library refuses a frame that takes no time.
constexpr float kShortestFrame = 1e-4f;

void MapKeys(ImGuiIO& io) {
  const std::pair<ImGuiKey, KeyCode> keys[] = {
      {ImGuiKey_Tab, KeyCode::Tab},
      {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
      {ImGuiKey_RightArrow, KeyCode::RightArrow},
      {ImGuiKey_UpArrow, KeyCode::UpArrow},
      {ImGuiKey_DownArrow, KeyCode::DownArrow},
      {ImGuiKey_PageUp, KeyCode::PageUp},
      {ImGuiKey_PageDown, KeyCode::PageDown},
      {ImGuiKey_Home, KeyCode::Home},
      {ImGuiKey_End, KeyCode::End},
      {ImGuiKey_Insert, KeyCode::Insert},
      {ImGuiKey_Delete, KeyCode::Delete},
      {ImGuiKey_Backspace, KeyCode::Backspace},
      {ImGuiKey_Space, KeyCode::Space},
      {ImGuiKey_Enter, KeyCode::Return},
      {ImGuiKey_Escape, KeyCode::Escape},
      {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
      {ImGuiKey_A, KeyCode::A},
      {ImGuiKey_C, KeyCode::C},
      {ImGuiKey_V, KeyCode::V},
      {ImGuiKey_X, KeyCode::X},
      {ImGuiKey_Y, KeyCode::Y},
      {ImGuiKey_Z, KeyCode::Z},
  };
  for (const auto& [theirs, ours] : keys) io.KeyMap[theirs] = static_cast<int>(ours);
}

/// What the library says when it closes what a drawer left open.
void ReportUnfinished(void* /*unused*/, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Log::Warning(std::string("An immediate-mode drawer left this unfinished: ") + text);
}

/// Entries laid under what each drawer opens, so that a drawer which closes more than it opened takes them and not the
/// library's own bottom entries, on which the library stops the program. That it took them shows afterwards, and is
/// reported as an error. There are one window and `kSpares` colours and style values: an id or a font popped once too
/// often still stops the program, since the library checks those within each window.
class Underlay {
 public:
  static constexpr int kSpares = 4;

  void Lay() {
    ImGuiContext& library = *GImGui;
    // Global stacks first: the window below compares them with what they were at its start when it ends.
    for (int i = 0; i < kSpares; ++i) {
      ImGui::PushStyleColor(ImGuiCol_Text, library.Style.Colors[ImGuiCol_Text]);
      ImGui::PushStyleVar(ImGuiStyleVar_Alpha, library.Style.Alpha);
    }
    m_colors = library.ColorStack.Size;
    m_styles = library.StyleVarStack.Size;
    ImGui::SetNextWindowPos({0.f, 0.f});
    ImGui::Begin("##Underlay", nullptr, kWindowFlags);
    m_window = library.CurrentWindow;
    m_depth = library.CurrentWindowStack.Size;
  }

  /// Closes what the drawer left open, and tells what it closed that it had not opened.
  void Lift() {
    ImGuiContext& library = *GImGui;
    while (IsAbove()) {
      ImGui::ErrorCheckEndWindowRecover(ReportUnfinished);
      const bool isChild = (library.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow) != 0;
      ReportUnfinished(nullptr, isChild ? "Missing EndChild() in '%s'" : "Missing End() in '%s'",
                       library.CurrentWindow->Name);
      isChild ? ImGui::EndChild() : ImGui::End();
    }
    std::vector<std::string_view> overclosed;
    if (library.CurrentWindow == m_window && library.CurrentWindowStack.Size == m_depth) {
      ImGui::ErrorCheckEndWindowRecover(ReportUnfinished);
      ImGui::End();
    } else {
      overclosed.push_back("a window");
    }
    if (library.ColorStack.Size < m_colors) overclosed.push_back("a colour");
    if (library.StyleVarStack.Size < m_styles) overclosed.push_back("a style value");
    ImGui::PopStyleColor(library.ColorStack.Size - (m_colors - kSpares));
    ImGui::PopStyleVar(library.StyleVarStack.Size - (m_styles - kSpares));
    if (!overclosed.empty()) {
      Log::Error(fmt::format("An immediate-mode drawer closed more than it opened: {}", fmt::join(overclosed, ", ")));
    }
  }

 private:
  static constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                                   ImGuiWindowFlags_NoFocusOnAppearing |
                                                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav;

  /// Whether a window that the drawer began is open over the underlay's, or over the window below once the drawer
  /// ended the underlay's.
  bool IsAbove() const {
    const ImGuiContext& library = *GImGui;
    const int depth = library.CurrentWindowStack.Size;
    return depth > m_depth || (depth == m_depth && library.CurrentWindow != m_window);
  }

  const ImGuiWindow* m_window = nullptr;
  int m_depth = 0;
  int m_colors = 0;
  int m_styles = 0;
};

Color32 Unpack(ImU32 color) {
  return {static_cast<uint8_t>(color >> IM_COL32_R_SHIFT), static_cast<uint8_t>(color >> IM_COL32_G_SHIFT),
          static_cast<uint8_t>(color >> IM_COL32_B_SHIFT), static_cast<uint8_t>(color >> IM_COL32_A_SHIFT)};
}

}  // namespace

ImmediatePass& ImmediatePass::Instance() {
  static auto* pass = new ImmediatePass;
  return *pass;
}

void ImmediatePass::AddDrawer(const Delegate<void()>& drawer) {
  if (drawer && std::ranges::count(m_drawers, drawer) == 0) m_drawers.push_back(drawer);
}

int ImmediatePass::drawerCount() const {
  return static_cast<int>(m_drawers.size() - std::ranges::count(m_drawers, nullptr));
}

void ImmediatePass::RemoveDrawer(const Delegate<void()>& drawer) {
  const auto found = std::ranges::find(m_drawers, drawer);
  if (found == m_drawers.end()) return;
  // While they run, a removed one only leaves a gap, so that the walk by index stays right.
  m_isRunning ? void(*found = nullptr) : void(m_drawers.erase(found));
}

void ImmediatePass::Build() {
  m_commands.clear();
  if (m_drawers.empty()) return m_input.Reset();
  if (!m_context) Start();
  ImGui::SetCurrentContext(m_context);
  ImGuiIO& io = ImGui::GetIO();
  const RenderTexture& screen = Graphics::screen();
  m_screenSize = Vector2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  io.DisplaySize = ImVec2(m_screenSize.x, m_screenSize.y);
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), kShortestFrame);
  m_input.Feed(io);

  ImGui::NewFrame();
  if (m_input.TakePressElsewhere()) {
    ImGui::FocusWindow(nullptr);
    ImGui::ClearActiveID();
  }
  RunDrawers();
  ImGui::Render();
  m_input.Observe(io);
  Fill(*ImGui::GetDrawData());
}

void ImmediatePass::Paint() {
  if (m_commands.empty()) return;
  ViewState state;
  // Pixels from the top left, y down, as the library lays them out.
  state.uniforms.SetCamera(Matrix4x4::Scale({1.f, 1.f, -1.f}),
                           Matrix4x4::Ortho(0.f, m_screenSize.x, m_screenSize.y, 0.f, -1.f, 1.f));
  Painter painter(Graphics::screen(), state);
  const Technique technique = Technique::Of(*m_material);
  DrawCall draw{.mesh = m_mesh.get(), .material = m_material.get()};
  for (size_t i = 0; i < m_commands.size(); ++i) {
    draw.subMesh = static_cast<int>(i);
    draw.mainTexture = m_commands[i].texture;
    draw.clip = m_commands[i].clip;
    painter.Draw(draw, technique);
  }
}

void ImmediatePass::Shutdown() {
  if (m_context) ImGui::DestroyContext(std::exchange(m_context, nullptr));
  InputSystem::Instance().SetClaimer(nullptr);
  *this = {};
}

void ImmediatePass::Start() {
  IMGUI_CHECKVERSION();
  m_context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the windows' places is kept between runs, and nothing is written beside the program.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  MapKeys(io);
  ImGui::StyleColorsDark();
  MakeFontTexture();
  m_material = New<Material>(Shader::Find("UI/Immediate"));
  m_material->set_name("Immediate mode");
  m_mesh = New<Mesh>();
  m_mesh->set_name("Immediate mode");
  InputSystem::Instance().SetClaimer([this](const InputEvent& event) {
    if (m_drawers.empty()) return InputSystem::Claim::Pass;
    return m_input.Consider(event, static_cast<float>(Graphics::screen().height()));
  });
}

void ImmediatePass::MakeFontTexture() {
  ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
  ImFontConfig config;
  // Drawn at one texel a pixel, so sharper and smaller without the library's sub-pixel copies.
  config.OversampleH = 1;
  config.PixelSnapH = true;
  const std::string path = Font::defaultFontPath();
  // The commonly used simplified characters: every one would take half a second more at the start, and many times the
  // texture memory.
  // The library stops the program on a file that it cannot read, so that is asked first.
  const bool loaded =
      std::filesystem::exists(path) &&
      fonts.AddFontFromFileTTF(path.c_str(), kFontPixels, &config, fonts.GetGlyphRangesChineseSimplifiedCommon());
  if (!loaded) {
    Log::Warning("The developer panels have no Chinese: there is no font at " + path);
    fonts.AddFontDefault();
  }

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
  std::vector<Color32> colors(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < colors.size(); ++i)
    colors[i] = {pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]};
  // The library's rows go from the top down, and so do its texture coordinates: both stay as they are.
  m_fontTexture = New<Texture2D>(width, height);
  m_fontTexture->set_name("Immediate-mode font");
  m_fontTexture->SetPixels32(colors);
  m_fontTexture->Apply();
  fonts.SetTexID(static_cast<Texture*>(m_fontTexture.get()));
  fonts.ClearTexData();
}

/// One that is added meanwhile waits for the next frame.
void ImmediatePass::RunDrawers() {
  m_isRunning = true;
  for (size_t i = 0, count = m_drawers.size(); i < count; ++i) {
    const Delegate<void()> drawer = m_drawers[i];
    Underlay underlay;
    underlay.Lay();
    Guarded([&] { drawer.TryInvoke(); });
    underlay.Lift();
    ImGui::ErrorCheckEndFrameRecover(ReportUnfinished);
  }
  m_isRunning = false;
  std::erase(m_drawers, nullptr);
}

void ImmediatePass::Fill(const ImDrawData& data) {
  struct Channels {
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uv;
  };
  static auto& channels = *new Channels;
  auto& [positions, colors, uv] = channels;
  positions.clear(), colors.clear(), uv.clear();

  for (int list = 0; list < data.CmdListsCount; ++list) {
    const ImDrawList& draws = *data.CmdLists[list];
    const int base = static_cast<int>(positions.size());
    for (const ImDrawVert& vertex : draws.VtxBuffer) {
      positions.emplace_back(vertex.pos.x - data.DisplayPos.x, vertex.pos.y - data.DisplayPos.y, 0.f);
      uv.emplace_back(vertex.uv.x, vertex.uv.y);
      colors.push_back(Unpack(vertex.col));
    }
    for (const ImDrawCmd& command : draws.CmdBuffer) {
      const ImVec4 clip(command.ClipRect.x - data.DisplayPos.x, command.ClipRect.y - data.DisplayPos.y,
                        command.ClipRect.z - data.DisplayPos.x, command.ClipRect.w - data.DisplayPos.y);
      // Callbacks would be the drawers' own GL; none of ours draw that way.
      if (command.UserCallback || command.ElemCount == 0 || clip.z <= clip.x || clip.w <= clip.y) continue;
      if (m_commands.size() == m_indices.size()) m_indices.emplace_back();
      std::vector<int>& indices = m_indices[m_commands.size()];
      indices.clear();
      for (unsigned i = 0; i < command.ElemCount; ++i) {
        indices.push_back(base + static_cast<int>(command.VtxOffset + draws.IdxBuffer[command.IdxOffset + i]));
      }
      m_commands.push_back(
          {static_cast<Texture*>(command.TextureId), Rect::MinMaxRect(clip.x, clip.y, clip.z, clip.w)});
    }
  }

  m_mesh->set_subMeshCount(0);
  m_mesh->set_vertices(positions);
  m_mesh->set_colors32(colors);
  m_mesh->set_uv(uv);
  m_mesh->set_subMeshCount(static_cast<int>(m_commands.size()));
  for (size_t i = 0; i < m_commands.size(); ++i) m_mesh->SetTriangles(m_indices[i], static_cast<int>(i));
}

}  // namespace Engine

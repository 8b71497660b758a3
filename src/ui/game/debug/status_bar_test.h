#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
}

/// How a system bar is shown.
enum class SystemBarState { Visible, VisibleOverContent, TranslucentOverContent, Hidden };

/// A test panel of buttons for the platform's status bar and navigation bar. This client runs where there are no such
/// bars, so the panel keeps the state that the buttons set, for a platform layer to apply; only the full-screen button
/// acts on the window. At its first frame it binds each button that is set and skips the rest.
class StatusBarTest final : public Engine::Component {
 public:
  static constexpr uint32_t kBlack = 0xff000000;
  static constexpr uint32_t kBlue = 0xff0000ff;
  static constexpr uint32_t kGreen = 0xff00ff00;

  STORED Ref<Engine::Button> toggleDimmedButton;
  STORED Ref<Engine::Button> visibleButton;
  STORED Ref<Engine::Button> visibleOverContentButton;
  STORED Ref<Engine::Button> translucentOverContentButton;
  STORED Ref<Engine::Button> hiddenButton;
  STORED Ref<Engine::Button> nvisibleButton;
  STORED Ref<Engine::Button> nvisibleOverContentButton;
  STORED Ref<Engine::Button> ntranslucentOverContentButton;
  STORED Ref<Engine::Button> nhiddenButton;
  STORED Ref<Engine::Button> fullScreenButton;
  STORED Ref<Engine::Button> clolorButton;
  STORED Ref<Engine::Button> nclolorButton;

  PROPERTY bool isDefaultColor() const { return m_isDefaultColor; }
  PROPERTY bool nisDefaultColor() const { return m_nisDefaultColor; }

  /// The bars' state as the buttons left it.
  PROPERTY bool dimmed() const { return m_dimmed; }
  PROPERTY SystemBarState statusBarState() const { return m_statusBarState; }
  PROPERTY SystemBarState navigationBarState() const { return m_navigationBarState; }
  /// 32-bit ARGB.
  PROPERTY uint32_t statusBarColor() const { return m_statusBarColor; }
  PROPERTY uint32_t navigationBarColor() const { return m_navigationBarColor; }

  void ToggleDimmed() { m_dimmed = !m_dimmed; }
  void SetStatusBar(SystemBarState state) { m_statusBarState = state; }
  void SetNavigationBar(SystemBarState state) { m_navigationBarState = state; }
  void ToggleFullScreen();
  void ChangeStatusBarColor();
  void ChangeNavigationBarColor();

 private:
  void OnStart() override;
  static void Bind(const Ref<Engine::Button>& button, const Action& action);

  bool m_isDefaultColor = true;
  bool m_nisDefaultColor = true;
  bool m_dimmed = false;
  SystemBarState m_statusBarState = SystemBarState::Visible;
  SystemBarState m_navigationBarState = SystemBarState::Visible;
  uint32_t m_statusBarColor = kBlack;
  uint32_t m_navigationBarColor = kBlack;
};

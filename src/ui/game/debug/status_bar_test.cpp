#include "ui/game/debug/status_bar_test.h"

#include "engine/controls/events/selectable.h"
#include "engine/platform/application.h"

void StatusBarTest::OnStart() {
  Bind(toggleDimmedButton, {this, &StatusBarTest::ToggleDimmed});
  Bind(visibleButton, [this] { SetStatusBar(SystemBarState::Visible); });
  Bind(visibleOverContentButton, [this] { SetStatusBar(SystemBarState::VisibleOverContent); });
  Bind(translucentOverContentButton, [this] { SetStatusBar(SystemBarState::TranslucentOverContent); });
  Bind(hiddenButton, [this] { SetStatusBar(SystemBarState::Hidden); });
  Bind(nvisibleButton, [this] { SetNavigationBar(SystemBarState::Visible); });
  Bind(nvisibleOverContentButton, [this] { SetNavigationBar(SystemBarState::VisibleOverContent); });
  Bind(ntranslucentOverContentButton, [this] { SetNavigationBar(SystemBarState::TranslucentOverContent); });
  Bind(nhiddenButton, [this] { SetNavigationBar(SystemBarState::Hidden); });
  Bind(fullScreenButton, {this, &StatusBarTest::ToggleFullScreen});
  Bind(clolorButton, {this, &StatusBarTest::ChangeStatusBarColor});
  Bind(nclolorButton, {this, &StatusBarTest::ChangeNavigationBarColor});
}

void StatusBarTest::Bind(const Ref<Engine::Button>& button, const Action& action) {
  if (button) button->onClick().AddListener(action);
}

void StatusBarTest::ToggleFullScreen() { Engine::Screen::set_fullScreen(!Engine::Screen::fullScreen()); }

void StatusBarTest::ChangeStatusBarColor() {
  m_statusBarColor = m_isDefaultColor ? kBlue : kBlack;
  m_isDefaultColor = !m_isDefaultColor;
}

void StatusBarTest::ChangeNavigationBarColor() {
  m_navigationBarColor = m_nisDefaultColor ? kGreen : kBlack;
  m_nisDefaultColor = !m_nisDefaultColor;
}

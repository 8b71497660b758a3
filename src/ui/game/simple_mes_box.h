#pragma once

#include <string>

#include "base/delegate.h"

namespace Engine {
class Button;
class Label;
class Node;
}  // namespace Engine

/// A message with two buttons, made only of what ships with the program, for the time before the scripts run: it
/// needs only the screen manager's root canvas. Either button closes it and then runs its action. Its copy of the
/// template keeps it alive while it is open.
///
///     New<SimpleMesBox>()->SetTipsText("...").OkCallBack(retry).Show();
class NATIVE SimpleMesBox final : public Object {
 public:
  /// The template, which is loaded once.
  static Ref<Engine::Node> Init();
  static Ref<Engine::Node> FindTransform(const Ref<Engine::Node>& root, std::string_view name);

  SimpleMesBox();

  /// All of these do nothing once it is closed.
  SimpleMesBox& SetTipsText(const std::string& text);
  SimpleMesBox& SetOkBtnText(const std::string& text) { return SetCaption(m_Button01, text); }
  SimpleMesBox& SetCancleBtnText(const std::string& text) { return SetCaption(m_Button02, text); }
  SimpleMesBox& OkCallBack(const Action& action) { return Listen(m_Button01, action); }
  SimpleMesBox& CancleCallBack(const Action& action) { return Listen(m_Button02, action); }
  SimpleMesBox& Show();
  /// Closes it for good.
  SimpleMesBox& Hide();
  void Dertoy();

 private:
  SimpleMesBox& SetCaption(const Ref<Engine::Button>& button, const std::string& text);
  SimpleMesBox& Listen(const Ref<Engine::Button>& button, const Action& action);
  void OnClickButton() { Hide(); }

  Ref<Engine::Node> m_Panel_Main;
  Ref<Engine::Label> m_TipsText;
  Ref<Engine::Button> m_Button01;
  Ref<Engine::Button> m_Button02;
};

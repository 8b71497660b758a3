/*
 * Shows a message box made from a resource that is loaded once and cloned under the UI root for
 * each box. The setters return the box so that calls can be chained, and skip a control that was
 * not found. Hiding also destroys the panel, so a box cannot be shown again after Hide.
 */
#include "ui/game/simple_mes_box.h"

#include "engine/assets/resources.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/text/label.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"

using namespace Engine;

namespace {

Ref<Node> UiRoot() { return GIU::screenMgr ? GIU::screenMgr->GetuiRootNode() : nullptr; }

template <class T>
Ref<T> FindControl(const Ref<Node>& root, std::string_view name) {
  const Ref<Node> node = SimpleMesBox::FindTransform(root, name);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

Ref<Node> SimpleMesBox::Init() {
  // The reference itself is allocated and never freed, so no destructor releases the node while
  // the program exits.
  static auto& mainObj = *new Ref<Node>;
  if (!mainObj) mainObj = Resources::Load<Node>("SimpleMesBox");
  return mainObj;
}

Ref<Node> SimpleMesBox::FindTransform(const Ref<Node>& root, std::string_view name) {
  return root ? root->FindInTree(name) : nullptr;
}

// The controls are looked up inside m_Panel_Main, so the class must declare that member before
// them: members are initialised in the order of declaration.
SimpleMesBox::SimpleMesBox()
    : m_Panel_Main(Init()->Clone(UiRoot())),
      m_TipsText(FindControl<Label>(m_Panel_Main, "TipsText")),
      m_Button01(FindControl<Button>(m_Panel_Main, "Btn01")),
      m_Button02(FindControl<Button>(m_Panel_Main, "Btn02")) {
  const Action close = Action::Owning(this, &SimpleMesBox::OnClickButton);
  OkCallBack(close).CancleCallBack(close);
}

SimpleMesBox& SimpleMesBox::SetTipsText(const std::string& text) {
  if (m_TipsText) m_TipsText->set_text(text);
  return *this;
}

SimpleMesBox& SimpleMesBox::Show() {
  if (m_Panel_Main) m_Panel_Main->SetActive(true);
  return *this;
}

SimpleMesBox& SimpleMesBox::Hide() {
  if (m_Panel_Main) m_Panel_Main->SetActive(false);
  Dertoy();
  return *this;
}

void SimpleMesBox::Dertoy() {
  // At the end of the frame, so that the other listeners of this click still run.
  if (m_Panel_Main) m_Panel_Main->Destroy();
  // With the references cleared, later calls on the box find null and do nothing.
  m_Panel_Main = nullptr;
  m_TipsText = nullptr;
  m_Button01 = m_Button02 = nullptr;
}

SimpleMesBox& SimpleMesBox::SetCaption(const Ref<Button>& button, const std::string& text) {
  if (const Ref<Label> caption = button ? FindControl<Label>(&button->node(), "Text") : nullptr)
    caption->set_text(text);
  return *this;
}

SimpleMesBox& SimpleMesBox::Listen(const Ref<Button>& button, const Action& action) {
  if (button) button->onClick().AddListener(action);
  return *this;
}

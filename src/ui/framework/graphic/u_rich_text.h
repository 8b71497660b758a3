#pragma once

#include <memory>

#include "engine/controls/events/ui_event.h"
#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/graphic/rich_text_owner.h"
#include "ui/framework/graphic/sprite_tag_info.h"
#include "ui/framework/graphic/u_text.h"

namespace RichMarkup {
struct Output;
}

namespace UI::UControl {

/// A text that understands three tags of its own: links <a id=7 text='shop' color=#FF0000 />, registered images
/// <m id=smile /> and textures <tex id=ui/icons/coin.png size=35 width=1 offX=0 offY=0 />. A link becomes coloured,
/// underlined text with one clickable box for each line it covers; an image becomes an empty box that the owning widget
/// fills through its drawer group. A tag that does not resolve stays in the text as it stood.
///
/// Images are placed again every 0.03 s while one is animated or still loading; that never rebuilds the text's mesh.
/// Each click in a link raises the owner's link event once.
class URichText : public UText, public Engine::IUiEventHandler {
 public:
  URichText();
  ~URichText() override;

  /// The widget that draws its images and raises its link event: a component that implements `IRichTextOwner`. It is
  /// not owned.
  PROPERTY virtual Ref<Engine::Component> mRichText() const { return m_mRichText.Lock(); }
  virtual void set_mRichText(const Ref<Engine::Component>& value);
  /// The refresh timer's tick.
  virtual void DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>& timer, const Any& paramList);
  PROPERTY virtual bool isReleased() const { return m_isReleased; }
  /// Stops the timer for good; later builds and ticks do nothing. The widget calls it when it is released.
  virtual void Released();

  /// The text as the layout gets it, with the tags resolved.
  const std::string& GetOutputText();
  /// Characters other than blanks, tabs and line ends.
  int GetTextLen(const std::string& str) const;

  PROPERTY int linkCount();
  /// Of that link in text order; none past the end.
  std::string GetLinkId(int index);
  /// One for each line that the link covers, in the control's space, as the last build laid them out.
  Ref<List<Rect>> GetLinkBoxes(int index);
  PROPERTY int imageCount();
  /// Whether the refresh timer runs.
  PROPERTY bool isUpdate() const { return m_isUpdate; }

  /// Measure the text with its tags resolved.
  float preferredWidth() const override;
  float preferredHeight() const override;

  void SetVerticesDirty() override;
  /// Clicks, while it has a link: a text without one leaves them to the controls above it.
  NATIVE bool Handles(Engine::UiEvent kind) const override;
  NATIVE void OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override;

 private:
  class Counter;

  /// Rewrites the text when it changed since the last time.
  void RefreshOutput() const;
  void RefreshSprites() const;
  Engine::TextSettings LayoutSettings(const Vector2& extents) const;
  /// Null when there is none; `hold` keeps it alive meanwhile.
  IRichTextOwner* Owner(Ref<Engine::Component>& hold) const;
  void CalcQuadInfo();
  void CalcBoundsInfo();
  void AddUnderlines(Engine::VertexBuilder& mesh, const Engine::TextSettings& settings);
  void SetTimer(bool on);

  Weak<Engine::Component> m_mRichText;
  const std::unique_ptr<Counter> m_counter;
  const std::unique_ptr<RichMarkup::Output> m_output;
  mutable std::vector<Ref<SpriteTagInfo>> m_spriteInfo;
  mutable int m_spriteCount = 0;
  mutable bool m_outputDirty = true;
  /// Every laid-out vertex, four to a quad.
  std::vector<Vector3> m_vertsPos;
  const Ref<Engine::TextGenerator> m_underscore = New<Engine::TextGenerator>();
  bool m_hasDynInfo = false;
  bool m_actionDynInfo = false;
  bool m_isUpdate = false;
  bool m_isReleased = false;
};

}  // namespace UI::UControl

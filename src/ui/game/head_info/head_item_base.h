#pragma once

#include <string>

#include "ui/game/head_info/dyn_item_base.h"

class Type;

namespace UI::DynDraw {
class DynPlayerItem;
class DynTxtUiItem;
}  // namespace UI::DynDraw

namespace HeadInfo {

/// The templates that overhead items clone, and the three pools that keep recycled items: texts, player head panels,
/// and everything else (images, 9-slice images, effects). A pool is made at its first use, with the cap that is set
/// at that moment. Templates are held weakly: one that is destroyed reads as none.
class HeadItemBase {
 public:
  HeadItemBase() = delete;

  /// The panel's "HeadImg", "HeadText", "BottomTextCon" and "PlayerHeadInfo".
  PROPERTY static Ref<UI::MUI::MImage> ImgBase();
  static void set_ImgBase(const Ref<UI::MUI::MImage>& value);
  PROPERTY static Ref<UI::MUI::MText> TxtBase();
  static void set_TxtBase(const Ref<UI::MUI::MText>& value);
  PROPERTY static Ref<UI::MUI::MUIBase> BottomTextCon();
  static void set_BottomTextCon(const Ref<UI::MUI::MUIBase>& value);
  PROPERTY static Ref<UI::MUI::MUIBase> PlayerHeadInfo();
  static void set_PlayerHeadInfo(const Ref<UI::MUI::MUIBase>& value);

  /// Per item kind, of the item pool and of the player pool.
  static inline int MaxNum = 300;
  static inline int TextMaxNum = 600;
  /// The kind that goes to the text pool.
  PROPERTY static const Type& TextType();

  /// An item of kind `T` from its pool, initialised with the templates, given `value` (a player panel takes none),
  /// and shown, whether it is new or reused.
  template <class T>
  NATIVE static Ref<UI::DynDraw::DynItemBase> CreateHeadItem(const std::string& value) {
    const Ref<T> item = PoolOf(typeid(T)).template GetObj<T>();
    Prepare(*item, value);
    return item;
  }
  /// The same for a kind given as a type: any item class of the UI's drawn items but the abstract ones, else an error.
  static Ref<UI::DynDraw::DynItemBase> CreateHeadItem(const Type& type, const std::string& value);
  /// Back to its pool, a text first under the text template's parent again. The pool resets it, or gives it up when
  /// it is full.
  static void RecycleHeadItem(const Ref<UI::DynDraw::DynItemBase>& headItem);
  /// Gives up every pooled item, which disposes the widgets of UI items; items in use are not touched.
  static void ClearPool();

 private:
  using Pool = UI::UICtrl::ObjPool::ObjTypePool<UI::DynDraw::DynItemBase>;

  /// The pool that keeps items of that kind, made now when it is missing.
  static Pool& PoolOf(const std::type_info& kind);
  static void Prepare(UI::DynDraw::DynItemBase& item, const std::string& value);
};

}  // namespace HeadInfo

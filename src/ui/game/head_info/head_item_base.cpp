/*
 * Makes the items shown over heads and takes them back for reuse. An item's exact class picks one
 * of three pools, and creating and recycling use the same choice, so an item returns to the pool
 * it came from. A new or reused item passes through Prepare, which gives it the templates set at
 * that moment; on its way back it is first put under a template's parent, player panels excepted.
 * Templates and pools are shared by the whole process.
 */
#include "ui/game/head_info/head_item_base.h"

#include <array>

#include "base/error.h"
#include "base/type.h"
#include "ui/game/head_info/dyn_dw_items.h"
#include "ui/game/head_info/dyn_ui_items.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"

namespace HeadInfo {

using UI::DynDraw::DynItemBase;
using UI::DynDraw::DynPlayerItem;
using UI::DynDraw::DynTxtUiItem;

namespace {

struct Templates {
  Weak<UI::MUI::MImage> image;
  Weak<UI::MUI::MText> text;
  Weak<UI::MUI::MUIBase> bottomTextCon;
  Weak<UI::MUI::MUIBase> playerHeadInfo;
};

// Never deleted, so code that still runs during static destruction can use it.
Templates& TheTemplates() {
  static auto* const templates = new Templates;
  return *templates;
}

/// The item pool, the text pool and the player pool, each made at its first use.
std::array<std::unique_ptr<UI::UICtrl::ObjPool::ObjTypePool<DynItemBase>>, 3>& Pools() {
  static auto* const pools = new std::array<std::unique_ptr<UI::UICtrl::ObjPool::ObjTypePool<DynItemBase>>, 3>;
  return *pools;
}

// These values index the array that Pools returns, so another pool needs a larger array there too.
enum PoolIndex { kItems, kTexts, kPlayers };

// typeid matches the exact class: a class derived from DynTxtUiItem would go to kItems, not to
// kTexts.
PoolIndex IndexOf(const std::type_info& kind) {
  if (kind == typeid(DynTxtUiItem)) return kTexts;
  if (kind == typeid(DynPlayerItem)) return kPlayers;
  return kItems;
}

/// The parent that an item goes back under before it is pooled: that of the text template for texts, of the image
/// template for the rest (which ignore it).
Ref<UI::MUI::MUIBase> HomeOf(PoolIndex pool) {
  const Ref<UI::MUI::MUIBase> tpl =
      pool == kTexts ? Ref<UI::MUI::MUIBase>(HeadItemBase::TxtBase()) : HeadItemBase::ImgBase();
  // Null once the template is destroyed; RecycleHeadItem then leaves the item's parent alone.
  return tpl ? tpl->mParent() : nullptr;
}

}  // namespace

Ref<UI::MUI::MImage> HeadItemBase::ImgBase() { return TheTemplates().image.Lock(); }
void HeadItemBase::set_ImgBase(const Ref<UI::MUI::MImage>& value) { TheTemplates().image = value; }
Ref<UI::MUI::MText> HeadItemBase::TxtBase() { return TheTemplates().text.Lock(); }
void HeadItemBase::set_TxtBase(const Ref<UI::MUI::MText>& value) { TheTemplates().text = value; }
Ref<UI::MUI::MUIBase> HeadItemBase::BottomTextCon() { return TheTemplates().bottomTextCon.Lock(); }
void HeadItemBase::set_BottomTextCon(const Ref<UI::MUI::MUIBase>& value) { TheTemplates().bottomTextCon = value; }
Ref<UI::MUI::MUIBase> HeadItemBase::PlayerHeadInfo() { return TheTemplates().playerHeadInfo.Lock(); }
void HeadItemBase::set_PlayerHeadInfo(const Ref<UI::MUI::MUIBase>& value) { TheTemplates().playerHeadInfo = value; }

const Type& HeadItemBase::TextType() { return TypeOf<DynTxtUiItem>(); }

HeadItemBase::Pool& HeadItemBase::PoolOf(const std::type_info& kind) {
  const PoolIndex index = IndexOf(kind);
  std::unique_ptr<Pool>& pool = Pools()[index];
  if (!pool) pool = std::make_unique<Pool>(index == kTexts ? TextMaxNum : MaxNum);
  return *pool;
}

void HeadItemBase::Prepare(DynItemBase& item, const std::string& value) {
  item.Init(TxtBase(), ImgBase());
  if (typeid(item) != typeid(DynPlayerItem)) item.SetValue(value);
  // A reused item comes back hidden from its reset; every item starts shown, whichever way it was made.
  item.set_IsShow(true);
}

Ref<DynItemBase> HeadItemBase::CreateHeadItem(const Type& type, const std::string& value) {
  using Maker = Ref<DynItemBase> (*)(const std::string&);
  // Pairs each concrete class with its own CreateHeadItem instantiation; a new class needs a row
  // here before it can be created by Type.
  static const std::array<std::pair<const Type*, Maker>, 8> makers{{
      {&TypeOf<DynTxtUiItem>(), &CreateHeadItem<DynTxtUiItem>},
      {&TypeOf<UI::DynDraw::DynImgUiItem>(), &CreateHeadItem<UI::DynDraw::DynImgUiItem>},
      {&TypeOf<UI::DynDraw::DynImg9PUiItem>(), &CreateHeadItem<UI::DynDraw::DynImg9PUiItem>},
      {&TypeOf<UI::DynDraw::DynImgDwItem>(), &CreateHeadItem<UI::DynDraw::DynImgDwItem>},
      {&TypeOf<UI::DynDraw::DynImg9PDwItem>(), &CreateHeadItem<UI::DynDraw::DynImg9PDwItem>},
      {&TypeOf<UI::DynDraw::DynEftDwItem>(), &CreateHeadItem<UI::DynDraw::DynEftDwItem>},
      {&TypeOf<HeadDynEftDwItem>(), &CreateHeadItem<HeadDynEftDwItem>},
      {&TypeOf<DynPlayerItem>(), &CreateHeadItem<DynPlayerItem>},
  }};
  for (const auto& [kind, make] : makers) {
    // Compares addresses, so this relies on TypeOf giving the same object each time for a class.
    if (kind == &type) return make(value);
  }
  throw InvalidArgument("{} is not a kind of overhead item", type.name());
}

void HeadItemBase::RecycleHeadItem(const Ref<DynItemBase>& headItem) {
  if (!headItem) return;
  const PoolIndex index = IndexOf(typeid(*headItem));
  // Without this test HomeOf would send a player panel to the image template's parent.
  if (index != kPlayers) {
    if (const Ref<UI::MUI::MUIBase> home = HomeOf(index)) headItem->SetParent(home, true);
  }
  PoolOf(typeid(*headItem)).RecycleObj(headItem);
}

void HeadItemBase::ClearPool() {
  // A pool not used yet is null and skipped. The others are emptied but kept, so a later change of
  // MaxNum or TextMaxNum still does not reach them.
  for (const std::unique_ptr<Pool>& pool : Pools()) {
    if (pool) pool->ClearPool();
  }
}

}  // namespace HeadInfo

#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"

#include <fmt/format.h>

#include "base/text/number.h"
#include "engine/platform/log.h"
#include "ui/framework/core/iu.h"

namespace UI::UiCfg {

namespace {

using EUICfg = UIGCfgMgr::EUICfg;

/// How each kind is found in the file: its section under "uiTypeOptions", and the key in that section of its list of
/// records or of its one record. The slider has neither.
struct Section {
  EUICfg kind;
  std::string_view tag;
  std::string_view section;
  std::string_view records;
  bool isList;
};

constexpr Section kSections[] = {
    {EUICfg::FONT, "fontCfgs", "fontCfgs", "fontCfg", true},
    {EUICfg::BUTTON, "buttonCfgs", "buttonCfgs", "buttonCfg", true},
    {EUICfg::TOGGLE, "toggleCfgs", "toggleCfgs", "toggleCfg", true},
    {EUICfg::SLIDER, "sliderCfgs", "", "", false},
    {EUICfg::SCROLLBAR, "scrollbarCfgs", "scrollbarCfgs", "scrollbarCfg", false},
    {EUICfg::INPUTFIELD, "inputFieldCfgs", "inputFieldCfgs", "inputFieldCfg", false},
    {EUICfg::SCROLLVIEW, "scrollviewCfgs", "scrollviewCfgs", "scrollviewCfg", false},
    // Scripts use these two tags as they are, though their sections are spelt otherwise.
    {EUICfg::LIST, "ListCfgs", "listCfgs", "listCfg", false},
    {EUICfg::PANEL, "panelCfgs", "panelCfgs", "panelCfg", false},
    {EUICfg::EFFECT, "UiEffectCfgs", "uiEffectCfgs", "uiEffectCfg", true},
};

const Section& SectionOf(EUICfg kind) { return kSections[static_cast<int>(kind)]; }

template <class V>
V FindIn(const Dictionary<std::string, V>& map, const std::string& key) {
  const auto found = map.items().find(key);
  return found == map.items().end() ? V() : found->second;
}

}  // namespace

UIGCfgMgr::UIGCfgMgr() {
  tagDic = {{EUICfg::FONT, &TypeOf<FontCfgData>()},
            {EUICfg::BUTTON, &TypeOf<ButtonCfgData>()},
            {EUICfg::TOGGLE, &TypeOf<ToggleCfgData>()},
            {EUICfg::SLIDER, &TypeOf<SliderCfgData>()},
            {EUICfg::SCROLLBAR, &TypeOf<ScrollbarCfgData>()},
            {EUICfg::INPUTFIELD, &TypeOf<InputFieldCfgData>()},
            {EUICfg::SCROLLVIEW, &TypeOf<ScrollviewCfgData>()},
            {EUICfg::LIST, &TypeOf<ListCfgData>()},
            {EUICfg::PANEL, &TypeOf<PanelCfgData>()},
            {EUICfg::EFFECT, &TypeOf<CompCfgData>()}};
}

std::string_view UIGCfgMgr::TagOf(EUICfg kind) { return SectionOf(kind).tag; }

void UIGCfgMgr::ParseUiCfg() {}

void UIGCfgMgr::AAA() {}

void UIGCfgMgr::ParseUiCfgJson(const Ref<UiCfgRecord>& jsonCfgs) {
  const Ref<UiCfgRecord> uiCfgs = jsonCfgs ? jsonCfgs->FindRecord("uiCfgs") : nullptr;
  if (!uiCfgs) return;
  ParseUiTypeOptionJsons(uiCfgs->Record("uiTypeOptions"));
  ParseEmojiCfgsJson(uiCfgs->Record("emojiCfgs"));
  ParseBundleCfgsJsons(uiCfgs->Record("uiBundleCfgs"));
}

void UIGCfgMgr::SetTagDataType(EUICfg tag, const Type& t) {
  for (auto& [kind, type] : tagDic) {
    if (kind == tag) type = &t;
  }
}

void UIGCfgMgr::ParseUiTypeOptionJsons(const Ref<UiCfgRecord>& uto) {
  tagInfoIDs->Clear();
  tagInfoDic->Clear();
  if (!uto) return;
  for (const auto& [kind, dataType] : tagDic) {
    const Section& section = SectionOf(kind);
    if (kind == EUICfg::SLIDER) continue;  // the file has no slider styles
    const std::string tag(section.tag);
    const auto ids = New<List<std::string>>();
    ids->Add("none");
    Ref<Dictionary<std::string, Ref<CfgDataBase>>> dic = FindIn(*tagInfoDic, tag);
    if (!dic) {
      dic = New<Dictionary<std::string, Ref<CfgDataBase>>>();
      tagInfoDic->items().emplace(tag, dic);
    }
    tagInfoIDs->Remove(tag);
    dic->Clear();

    const Ref<UiCfgRecord> records = uto->Record(std::string(section.section));
    if (section.isList) {
      const Ref<UiCfgRecord::Records> list = records->RecordList(std::string(section.records));
      for (int i = 0; i < list->Count(); ++i) {
        if ((*list)[i]) BuildOne(tag, dataType.get(), (*list)[i], "cfgID", *ids, *dic);
      }
      tagInfoIDs->items().insert_or_assign(tag, ids);
    } else {
      BuildOne(tag, dataType.get(), records->Record(std::string(section.records)), "cfgID", *ids, *dic);
      if (ids->Count() > 1) tagInfoIDs->items().insert_or_assign(tag, ids);
    }
  }
}

void UIGCfgMgr::BuildOne(const std::string& tag, const Type* dataType, const Ref<UiCfgRecord>& record,
                         const std::string& idKey, List<std::string>& ids,
                         Dictionary<std::string, Ref<CfgDataBase>>& dic) {
  const std::string& id = record->Text(idKey);
  if (id.empty()) return;
  if (dic.items().contains(id)) {
    Engine::Log::Info(fmt::format("UIGCfgMgr.ParseUiTypeOptionFromJson-warn:mult-uiCfgID====={}***tag={}", id, tag));
    return;
  }
  const Ref<CfgDataBase> data = dataType ? Cast<CfgDataBase>(dataType->Create()) : nullptr;
  if (!data) return;
  data->Init(id, record);
  ids.Add(id);
  dic.items().emplace(id, data);
}

Ref<List<std::string>> UIGCfgMgr::GetInfoIDsByTag(const std::string& tag) {
  return tag.empty() ? nullptr : FindIn(*tagInfoIDs, tag);
}

Ref<Dictionary<std::string, Ref<CfgDataBase>>> UIGCfgMgr::GetInfoDicByTag(const std::string& tag) {
  return tag.empty() ? nullptr : FindIn(*tagInfoDic, tag);
}

Ref<CfgDataBase> UIGCfgMgr::GetCfgData(const std::string& tag, const std::string& uiCfgID) {
  if (uiCfgID.empty()) return nullptr;
  const Ref<Dictionary<std::string, Ref<CfgDataBase>>> dic = GetInfoDicByTag(tag);
  return dic ? FindIn(*dic, uiCfgID) : nullptr;
}

Ref<UiCfgData> UIGCfgMgr::GetUiCfgData(const std::string& tag, const std::string& uiCfgID) {
  return Cast<UiCfgData>(GetCfgData(tag, uiCfgID));
}

void UIGCfgMgr::ParseEmojiCfgsJson(const Ref<UiCfgRecord>& cfg) {
  List<Ref<TextImageCfgData>>& registry = TextImageCfgData::registry();
  registry.Clear();
  if (!cfg) return;
  const Ref<UiCfgRecord::Records> entries = cfg->RecordList("emojiCfg");
  for (int i = 0; i < entries->Count(); ++i) {
    const Ref<UiCfgRecord> entry = (*entries)[i];
    if (!entry) continue;
    const auto image = New<TextImageCfgData>();
    image->id = entry->Text("id");
    image->textureUrl = entry->Text("textureUrl");
    image->imgName = entry->Text("imgName");
    image->size = Text::Parse<int>(entry->Text("size"));
    image->width = Text::Parse<int>(entry->Text("width"));
    image->offX = Text::Parse<int>(entry->Text("offX"));
    image->offY = Text::Parse<int>(entry->Text("offY"));
    registry.Add(image);
  }
}

void UIGCfgMgr::ParseBundleCfgsJsons(const Ref<UiCfgRecord>& ubc) {
  m_bundleParentInfo->Clear();
  m_bundleChildrenInfo->Clear();
  if (!ubc) return;
  const Ref<UiCfgRecord::Records> entries = ubc->RecordList("uiBundleCfg");
  for (int i = 0; i < entries->Count(); ++i) {
    const Ref<UiCfgRecord> entry = (*entries)[i];
    if (!entry || entry->Text("bundleName").empty()) continue;
    CheckBundleParentAndChildren(entry->Text("bundleName"), entry->Text("parentName"));
  }
}

void UIGCfgMgr::CheckBundleParentAndChildren(const std::string& bundleName, const std::string& parentName) {
  if (parentName.empty() || m_bundleParentInfo->items().contains(bundleName)) return;
  for (std::string ancestor = parentName;;) {
    if (ancestor == bundleName) {
      Engine::Log::Warning(
          fmt::format("UIGCfgMgr: the UI bundle \"{}\" would be its own ancestor through \"{}\"; that parent is "
                      "left out",
                      bundleName, parentName));
      return;
    }
    const auto up = m_bundleParentInfo->items().find(ancestor);
    if (up == m_bundleParentInfo->items().end()) break;
    ancestor = up->second;
  }
  m_bundleParentInfo->items().emplace(bundleName, parentName);
  Ref<List<std::string>>& children = m_bundleChildrenInfo->items()[parentName];
  if (!children) children = New<List<std::string>>();
  children->Add(bundleName);
}

std::optional<std::string> UIGCfgMgr::GetBundleParentName(const std::string& bundleName) {
  if (bundleName.empty()) return std::nullopt;
  const auto found = m_bundleParentInfo->items().find(bundleName);
  return found == m_bundleParentInfo->items().end() ? std::nullopt : std::optional(found->second);
}

Ref<List<std::string>> UIGCfgMgr::GetBundleChildrenNames(const std::string& bundleName) {
  return bundleName.empty() ? nullptr : FindIn(*m_bundleChildrenInfo, bundleName);
}

}  // namespace UI::UiCfg

/*
 * Turns the parsed configuration records into look-up tables: style data by tag and id, the
 * registry of rich-text images, and the parent and children of each bundle. `ParseUiCfgJson`
 * drives three parses in a fixed order, and each one empties its own tables before it fills them.
 * The style parse walks `tagDic`, finds the records of a kind through `kSections` and has
 * `BuildOne` make the data. The bundle parse ends in `CheckBundleParentAndChildren`, which asks
 * `m_bundleTrees` about cycles before it writes the two bundle maps. The getters only read these
 * tables, so they find nothing before a parse.
 */
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"

#include <fmt/format.h>

#include <cmath>

#include "base/text/number.h"
#include "engine/platform/log.h"
#include "ui/framework/core/iu.h"

namespace UI::UiCfg {

namespace {

using EUICfg = UIGCfgMgr::EUICfg;
using UControl::TextImageCfgData;

/// A style record of a section with its id.
struct Style {
  Ref<CfgRecord> record;
  std::string id;
};
using Styles = std::vector<Style>;

// Keeps the order of the file, which decides the order of the ids and which of two equal ids wins.
// A missing list gives no styles, and empty entries are skipped.
template <class Note>
Styles StylesOf(const Ref<List<Ref<Note>>>& list) {
  Styles styles;
  for (int i = 0; list && i < list->Count(); ++i) {
    if (const Ref<Note>& note = (*list)[i]) styles.push_back({note, note->CfgID});
  }
  return styles;
}

// A reference to a list fits this template too, but the overload above is more specialized and is
// chosen for it. So `SectionStyles` can treat both shapes of section alike.
template <class Note>
Styles StylesOf(const Ref<Note>& one) {
  return one ? Styles{{one, one->CfgID}} : Styles{};
}

/// Reaches the styles of one section, which a script may have taken away.
template <auto Section, auto Records>
Styles SectionStyles(const UiTypeOption& options) {
  const auto& section = options.*Section;
  return section ? StylesOf((*section).*Records) : Styles{};
}

/// How each kind is found in the file: whether its section holds a list of styles or one, and how to reach them. The
/// slider has no section.
struct Section {
  EUICfg kind;
  std::string_view tag;
  bool isList;
  Styles (*styles)(const UiTypeOption&);
};

// The rows must stand in the order of `EUICfg`, since `SectionOf` uses the enum value as the
// index. A new kind needs its row at the same position. The slider's null function must not be
// called.
const Section kSections[] = {
    {EUICfg::FONT, "fontCfgs", true, SectionStyles<&UiTypeOption::FontCfgs, &CFontCfg::FontCfg>},
    {EUICfg::BUTTON, "buttonCfgs", true, SectionStyles<&UiTypeOption::ButtonCfgs, &CButtonCfg::ButtonCfg>},
    {EUICfg::TOGGLE, "toggleCfgs", true, SectionStyles<&UiTypeOption::ToggleCfgs, &CToggleCfg::ToggleCfg>},
    {EUICfg::SLIDER, "sliderCfgs", false, nullptr},
    {EUICfg::SCROLLBAR, "scrollbarCfgs", false,
     SectionStyles<&UiTypeOption::ScrollbarCfgs, &CScrollbarCfg::ScrollbarCfg>},
    {EUICfg::INPUTFIELD, "inputFieldCfgs", false,
     SectionStyles<&UiTypeOption::InputFieldCfgs, &CInputFieldCfg::InputFieldCfg>},
    {EUICfg::SCROLLVIEW, "scrollviewCfgs", false,
     SectionStyles<&UiTypeOption::ScrollviewCfgs, &CScrollviewCfg::ScrollviewCfg>},
    // Scripts use these two tags as they are, though their sections are spelt otherwise.
    {EUICfg::LIST, "ListCfgs", false, SectionStyles<&UiTypeOption::ListCfgs, &CListCfg::listCfg>},
    {EUICfg::PANEL, "panelCfgs", false, SectionStyles<&UiTypeOption::PanelCfgs, &CPanelCfg::PanelCfg>},
    {EUICfg::EFFECT, "UiEffectCfgs", true, SectionStyles<&UiTypeOption::UiEffectCfgs, &CUiEffectCfg::UiEffectCfg>},
};

const Section& SectionOf(EUICfg kind) { return kSections[static_cast<int>(kind)]; }

// Gives a default value for a missing key, which is none for references, and does not add the key
// to the map as `operator[]` would.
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

void UIGCfgMgr::ParseUiCfgJson(const Ref<JsonCfgs>& jsonCfgs) {
  // Returning here leaves the tables of the previous parse as they were, because nothing has been
  // cleared yet.
  if (!jsonCfgs || !jsonCfgs->Has("uiCfgs") || !jsonCfgs->UiCfgs) return;
  const UICfg& uiCfgs = *jsonCfgs->UiCfgs;
  // An empty record stands in for a missing section, so the overridable steps are still called and
  // old data is dropped. For the styles it also means that the list kinds get their "none" entry,
  // which a null argument would not give them.
  ParseUiTypeOptionJsons(uiCfgs.UiTypeOptions ? uiCfgs.UiTypeOptions : New<UiTypeOption>());
  ParseEmojiCfgsJson(uiCfgs.EmojiCfgs ? uiCfgs.EmojiCfgs : New<CEmojiCfg>());
  ParseBundleCfgsJsons(uiCfgs.UiBundleCfgs ? uiCfgs.UiBundleCfgs : New<CUiBundleCfg>());
}

void UIGCfgMgr::SetTagDataType(EUICfg tag, const Ref<const Type>& t) {
  if (!t) return;
  for (auto& [kind, type] : tagDic) {
    if (kind == tag) type = t;
  }
}

void UIGCfgMgr::ParseUiTypeOptionJsons(const Ref<UiTypeOption>& uto) {
  tagInfoIDs->Clear();
  tagInfoDic->Clear();
  if (!uto) return;
  for (const auto& [kind, dataType] : tagDic) {
    const Section& section = SectionOf(kind);
    // This has to come before the call of `section.styles`, which is null for the slider. As a
    // result its tag has neither an id list nor a dictionary.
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

    for (const Style& style : section.styles(*uto)) BuildOne(tag, dataType.get(), style.record, style.id, *ids, *dic);
    // A list kind is entered even without styles: no buttons still gives the list "none". A single
    // kind needs a real style: with no panel the count is 1 and "panelCfgs" has no id list, while
    // one panel makes it 2 and the list is entered. The dictionary exists in both cases, perhaps
    // empty.
    if (section.isList || ids->Count() > 1) tagInfoIDs->items().insert_or_assign(tag, ids);
  }
}

// The id list and the dictionary change together and only at the end, so an id that is refused, or
// whose class cannot be made into style data, appears in neither. For equal ids in one tag the
// first record stays and the later one is only logged.
void UIGCfgMgr::BuildOne(const std::string& tag, const Type* dataType, const Ref<CfgRecord>& record,
                         const std::string& id, List<std::string>& ids,
                         Dictionary<std::string, Ref<CfgDataBase>>& dic) {
  if (id.empty()) return;
  if (dic.items().contains(id)) {
    Engine::Log::Info(fmt::format("UIGCfgMgr.ParseUiTypeOptionFromJson-warn:mult-uiCfgID====={}***tag={}", id, tag));
    return;
  }
  const Ref<CfgDataBase> data = dataType ? Cast<CfgDataBase>(dataType->Create()) : nullptr;
  if (!data) return;
  // Filled before it is entered, so that an exception from `Init` leaves no half-made style in the
  // tables.
  data->Init(id, record);
  ids.Add(id);
  dic.items().emplace(id, data);
}

Ref<List<std::string>> UIGCfgMgr::GetInfoIDsByTag(const std::string& tag) {
  return tag.empty() ? nullptr : FindIn(*tagInfoIDs, tag);
}

// The caller shares the stored dictionary. A later parse makes new ones, so a reference held
// across it still shows the old styles.
Ref<Dictionary<std::string, Ref<CfgDataBase>>> UIGCfgMgr::GetInfoDicByTag(const std::string& tag) {
  return tag.empty() ? nullptr : FindIn(*tagInfoDic, tag);
}

// The "none" that heads each id list is not put in the dictionary, so looking it up gives none
// unless a style really has that id.
Ref<CfgDataBase> UIGCfgMgr::GetCfgData(const std::string& tag, const std::string& uiCfgID) {
  if (uiCfgID.empty()) return nullptr;
  const Ref<Dictionary<std::string, Ref<CfgDataBase>>> dic = GetInfoDicByTag(tag);
  return dic ? FindIn(*dic, uiCfgID) : nullptr;
}

Ref<UiCfgData> UIGCfgMgr::GetUiCfgData(const std::string& tag, const std::string& uiCfgID) {
  return Cast<UiCfgData>(GetCfgData(tag, uiCfgID));
}

namespace {

/// A number of an emoji entry; one that does not read names the entry and its field. An offset must be finite as well:
/// not-a-number or an infinity would place the image nowhere.
template <class T>
T EmojiNumber(int index, const EmojiCfgNote& entry, std::string_view field, const std::string& text) {
  const std::optional<T> value = Text::TryParse<T>(text);
  if (value && std::isfinite(*value)) return *value;
  // For a third entry "smile" with the size "big", the message begins: emoji 2 ("smile"): "size"
  // is "big". The index counts from 0 and includes empty entries, so it is the place in the list.
  throw FormatError("emoji {} (\"{}\"): \"{}\" is \"{}\", which is no number", index, entry.Id, field, text);
}

}  // namespace

// The registry belongs to `TextImageCfgData`, not to this object, so clearing it affects everyone
// who reads it. A bad number throws out of `ParseUiCfgJson` as well: the images before it stay,
// and the bundle tables are not touched.
void UIGCfgMgr::ParseEmojiCfgsJson(const Ref<CEmojiCfg>& cfg) {
  List<Ref<TextImageCfgData>>& registry = TextImageCfgData::registry();
  registry.Clear();
  if (!cfg || !cfg->EmojiCfg) return;
  const List<Ref<EmojiCfgNote>>& entries = *cfg->EmojiCfg;
  for (int i = 0; i < entries.Count(); ++i) {
    const Ref<EmojiCfgNote> entry = entries[i];
    if (!entry) continue;
    const auto image = New<TextImageCfgData>();
    image->id = entry->Id;
    image->textureUrl = entry->TextureUrl;
    image->imgName = entry->ImgName;
    image->size = EmojiNumber<int>(i, *entry, "size", entry->Size);
    image->width = EmojiNumber<int>(i, *entry, "width", entry->Width);
    image->offX = EmojiNumber<float>(i, *entry, "offX", entry->OffX);
    image->offY = EmojiNumber<float>(i, *entry, "offY", entry->OffY);
    // Added last, so an entry with a bad number never gets into the registry half filled.
    registry.Add(image);
  }
}

void UIGCfgMgr::ParseBundleCfgsJsons(const Ref<CUiBundleCfg>& ubc) {
  // The two maps and the trees describe the same links and must be emptied together; a leftover
  // tree would make the cycle test refuse valid parents.
  m_bundleParentInfo->Clear();
  m_bundleChildrenInfo->Clear();
  m_bundleTrees.Clear();
  if (!ubc || !ubc->UiBundleCfg) return;
  const List<Ref<UiBundleNote>>& entries = *ubc->UiBundleCfg;
  for (int i = 0; i < entries.Count(); ++i) ParseBundleCfgsXml(entries[i]);
}

void UIGCfgMgr::ParseBundleCfgsXml(const Ref<UiBundleNote>& bundleCfg) {
  if (bundleCfg) ParseBundleCfgsXml(bundleCfg->BundleName, bundleCfg);
}

void UIGCfgMgr::ParseBundleCfgsXml(const std::string& bundleName, const Ref<UiBundleNote>& bundleCfg) {
  if (!bundleName.empty()) CheckBundleParentAndChildren(bundleName, bundleCfg ? bundleCfg->ParentName : "");
}

// An entry without a parent records nothing, so a later entry for the same bundle can still supply
// one. Example of the cycle test: after A under B and B under C, the top of A's tree is C, so C
// under A is refused. A bundle named as its own parent is refused too, since it tops its own tree.
void UIGCfgMgr::CheckBundleParentAndChildren(const std::string& bundleName, const std::string& parentName) {
  if (parentName.empty() || m_bundleParentInfo->items().contains(bundleName)) return;
  // The bundle has no parent yet, so it tops its own tree, and the parent would make it its own ancestor exactly when
  // the parent lies in that tree.
  if (m_bundleTrees.TopOf(parentName) == bundleName) {
    Engine::Log::Warning(
        fmt::format("UIGCfgMgr: the UI bundle \"{}\" would be its own ancestor through \"{}\"; that parent is left out",
                    bundleName, parentName));
    return;
  }
  m_bundleTrees.Join(bundleName, parentName);
  m_bundleParentInfo->items().emplace(bundleName, parentName);
  // `operator[]` makes an empty reference for a parent's first child, and the next line fills it.
  // Children stay in the order in which they were accepted.
  Ref<List<std::string>>& children = m_bundleChildrenInfo->items()[parentName];
  if (!children) children = New<List<std::string>>();
  children->Add(bundleName);
}

void UIGCfgMgr::BundleTrees::Clear() {
  m_sets.clear();
  m_up.clear();
  m_size.clear();
  m_top.clear();
}

// A bundle seen for the first time becomes a set of its own, with size 1 and itself at the top.
// `m_top` points at the key inside `m_sets`; an `unordered_map` keeps its keys in place when it
// grows, so the pointer holds until `Clear`.
int UIGCfgMgr::BundleTrees::SetOf(const std::string& bundle) {
  const auto [entry, added] = m_sets.try_emplace(bundle, static_cast<int>(m_up.size()));
  if (added) {
    m_up.push_back(entry->second);
    m_size.push_back(1);
    m_top.push_back(&entry->first);
  }
  return Find(entry->second);
}

// Each step points a set at its grandparent. In the chain 0, 1, 2, 3 a search from 0 links 0 to 2,
// goes on to 2, and ends at 3.
int UIGCfgMgr::BundleTrees::Find(int set) {
  // Halving the path keeps every later look-up short.
  while (m_up[set] != set) set = m_up[set] = m_up[m_up[set]];
  return set;
}

const std::string& UIGCfgMgr::BundleTrees::TopOf(const std::string& bundle) { return *m_top[SetOf(bundle)]; }

// The two must lie in different trees and `bundle` must top its own, which the caller has checked.
void UIGCfgMgr::BundleTrees::Join(const std::string& bundle, const std::string& parent) {
  int lower = SetOf(bundle);
  int upper = SetOf(parent);
  // Read before the swap, since the parent's tree supplies the top whichever set survives. If a
  // bundle that tops three goes under a lone parent, the parent's set is merged into the larger
  // one, whose size becomes 4 and whose top becomes the parent.
  const std::string* const top = m_top[upper];
  // Merging the smaller set into the larger keeps the paths that `Find` follows short.
  if (m_size[lower] > m_size[upper]) std::swap(lower, upper);
  m_up[lower] = upper;
  m_size[upper] += m_size[lower];
  m_top[upper] = top;
}

// An unknown bundle and one without an accepted parent give the same empty result.
std::optional<std::string> UIGCfgMgr::GetBundleParentName(const std::string& bundleName) {
  if (bundleName.empty()) return std::nullopt;
  const auto found = m_bundleParentInfo->items().find(bundleName);
  return found == m_bundleParentInfo->items().end() ? std::nullopt : std::optional(found->second);
}

// Direct children only, and none instead of an empty list for a bundle that has no children.
Ref<List<std::string>> UIGCfgMgr::GetBundleChildrenNames(const std::string& bundleName) {
  return bundleName.empty() ? nullptr : FindIn(*m_bundleChildrenInfo, bundleName);
}

}  // namespace UI::UiCfg

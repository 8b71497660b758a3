/*
 * Turns the JSON text of the UI configuration into a tree of generic records, checked against a
 * table of class descriptions. The table is parsed once, on first use, into the ordered keys of
 * each class; reading then descends from the root class, taking from the JSON what those keys name
 * and throwing with the path of a value of the wrong kind. A record holds just the entries it was
 * given, and its getters consult the class table again where an absent entry needs an answer.
 */
#include "ui/framework/core/cfg/ui_cfg_record.h"

#include <map>
#include <nlohmann/json.hpp>

#include "base/error.h"

namespace UI::UiCfg {

namespace {

using Json = nlohmann::json;

/// The record classes of the file. "Name < Base: keys"; a key is a text, `key=Class` one record, `key*Class` a list.
constexpr std::string_view kClasses[] = {
    "JsonCfgs: uiCfgs=UICfg",
    "UICfg: deviceCfgs=CDeviceCfg uiBundleCfgs=CUiBundleCfg uiTypeOptions=UiTypeOption "
    "uiDefaultValues=UiDefaultValue emojiCfgs=CEmojiCfg",
    "CDeviceCfg: deviceCfg*DeviceCfgNote",
    "DeviceCfgNote: deviceFlag uiMargrinLeft uiMargrinRight uiMargrinTop uiMargrinBottom",
    "CUiBundleCfg: uiBundleCfg*UiBundleNote",
    "UiBundleNote: bundleName neverRelease parentName",
    "CEmojiCfg: emojiCfg*EmojiCfgNote",
    "EmojiCfgNote: id textureUrl imgName size width offX offY",
    "UiTypeOption: fontCfgs=CFontCfg uiEffectCfgs=CUiEffectCfg buttonCfgs=CButtonCfg toggleCfgs=CToggleCfg "
    "sliderCfgs=SliderCfg scrollbarCfgs=CScrollbarCfg inputFieldCfgs=CInputFieldCfg scrollviewCfgs=CScrollviewCfg "
    "listCfgs=CListCfg panelCfgs=CPanelCfg",
    "CFontCfg: fontCfg*FontCfgNote",
    "CUiEffectCfg: uiEffectCfg*UiEffectCfgNote",
    "CButtonCfg: buttonCfg*ButtonCfgNote",
    "CToggleCfg: toggleCfg*ToggleCfgNote",
    "SliderCfg:",
    "CScrollbarCfg: scrollbarCfg=ScrollbarCfgNote",
    "CInputFieldCfg: inputFieldCfg=InputFieldCfgNote",
    "CScrollviewCfg: scrollviewCfg=ScrollviewCfgNote",
    "CListCfg: listCfg=ListCfgNote",
    "CPanelCfg: panelCfg=PanelCfgNote",
    "BaseTransform: width height anchorMinX anchorMinY anchorMaxX anchorMaxY pivotX pivotY anchoredPositionX "
    "anchoredPositionY",
    "FontCfgNote < BaseTransform: cfgID fontUrl fontSize rgbStr uiEffectID",
    "TextCfg < FontCfgNote: offsetMinX offsetMinY offsetMaxX offsetMaxY alignmentNum supportRichTextStr",
    "PlaceholderCfg < FontCfgNote: fontType fontStyleStr graphicAlpha offsetMinX offsetMinY offsetMaxX offsetMaxY text",
    "UiEffectCfgNote: cfgID compType effectRGBStr effectDisX effectDisY effectAlpha useGraphicAlphaStr",
    "ColorState: normal highlighted pressed disabled colorMultiplier",
    "ButtonCfgNote: cfgID transitionNum uiStr imageTypeNum width height scaleOnDown colorState=ColorState "
    "textCfg=TextCfg",
    "ToggleCfgNote < ButtonCfgNote: backgroundCfg=BaseTransform checkMarkCfg=CheckMarkCfg",
    "CheckMarkCfg < BaseTransform: imageTypeNum",
    "InputFieldCfgNote < ButtonCfgNote: placeholderCfg=PlaceholderCfg",
    "ScrollviewCfgNote < ButtonCfgNote: horizontalScrollbarSpacing verticalScrollbarSpacing "
    "horizontalScrollbarVisibilityNum verticalScrollbarVisibilityNum viewportCfg=ViewportCfg "
    "hScrollbarCfg=BaseTransform vScrollbarCfg=BaseTransform",
    "ScrollbarCfgNote < ScrollviewCfgNote: imageTypeNum1 slidingAreaCfg=SlidingAreaCfg",
    "SlidingAreaCfg < BaseTransform: handleCfg=HandleCfg",
    "HandleCfg: imageTypeNum width height",
    "ViewportCfg < BaseTransform: imageTypeNum contentCfg=BaseTransform",
    "ListCfgNote: cfgID horizontalScrollbarSpacing verticalScrollbarSpacing horizontalScrollbarVisibilityNum "
    "verticalScrollbarVisibilityNum imageTypeNum viewportCfg=ViewportCfg",
    "PanelCfgNote: cfgID autoBringTopStr dragHeight",
    "UiDefaultValue: mText=CMText mImage=CMImage mButton=CMButton mToggle=CMButton mSlider=CBaseID "
    "mScrollbar=CBaseID mInputField=CBaseID mRichText=CMRichText mDrawerGroupItem=BaseTransform chatText=CChatText "
    "chatDrawGroup=BaseTransform chatDrawItem=BaseTransform mPanel=BaseTransform mFSCon=BaseTransform "
    "fS9GCon=BaseTransform fS9GConGrid_TopLeft=CFS9GConGrid fS9GConGrid_TopCenter=CFS9GConGrid "
    "fS9GConGrid_TopRight=CFS9GConGrid fS9GConGrid_MidLeft=CFS9GConGrid fS9GConGrid_MidCenter=CFS9GConGrid "
    "fS9GConGrid_MidRight=CFS9GConGrid fS9GConGrid_BotLeft=CFS9GConGrid fS9GConGrid_BotCenter=CFS9GConGrid "
    "fS9GConGrid_BotRight=CFS9GConGrid scrollView=CBaseID list=CBaseID mModelCamera=CMModelCamera",
    "CMText: fontType text raycastTargetStr",
    "CMImage: raycastTargetStr",
    "CBaseID: uiCfgID",
    "CMButton < CBaseID: text",
    "CMRichText: fontType uiEffectID text pivotX pivotY",
    "CChatText < BaseTransform: fontType rgbStr text",
    "CFS9GConGrid < BaseTransform: offsetLeft offsetRight offsetTop offsetBottom",
    "CMModelCamera: clearFlagsNum",
};

// One parsed word of a class line. `className` stays empty for a text key.
struct Key {
  enum Kind { Text, Record, List };
  std::string name;
  Kind kind = Text;
  std::string className;  ///< of a record or of a list's entries
};

// `names` repeats the names of `keys` in the same order, so that `KeysOfClass` can hand out a
// reference instead of building a list.
struct RecordClass {
  std::vector<Key> keys;  ///< with those of the bases first
  std::vector<std::string> names;
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (size_t start = 0; start < text.size();) {
    // `find` gives npos after the last space; the minimum turns that into the end of the text, so
    // the last word is taken and the next `start` ends the loop.
    const size_t space = std::min(text.find(' ', start), text.size());
    // Two spaces in a row give an empty stretch, which is no word.
    if (space > start) words.emplace_back(text.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// The parsed table, built on the first call and constant afterwards, so pointers and references
// into it stay valid while the program runs.
const std::map<std::string, RecordClass, std::less<>>& Classes() {
  static const auto classes = [] {
    std::map<std::string, RecordClass, std::less<>> made;
    // Bases are listed before the classes that derive from them.
    for (const std::string_view line : kClasses) {
      const size_t colon = line.find(':');
      // "FontCfgNote < BaseTransform" splits into three words, with the base at index 2; a class
      // without a base gives one word.
      std::vector<std::string> head = Words(line.substr(0, colon));
      RecordClass& recordClass = made[head[0]];
      // Copies the base's keys before the class adds its own: FontCfgNote starts with the 10 of
      // BaseTransform and ends with 15. As the base's list already holds what it inherited, one
      // copy covers a longer chain. `at` throws if the base has not been parsed yet.
      if (head.size() == 3) recordClass.keys = made.at(head[2]).keys;
      for (const std::string& word : Words(line.substr(colon + 1))) {
        // "colorState=ColorState" becomes the key colorState for one record of class ColorState;
        // "deviceCfg*DeviceCfgNote" becomes the key deviceCfg for a list.
        const size_t mark = word.find_first_of("=*");
        if (mark == std::string::npos) {
          recordClass.keys.push_back({word});
        } else {
          recordClass.keys.push_back(
              {word.substr(0, mark), word[mark] == '=' ? Key::Record : Key::List, word.substr(mark + 1)});
        }
      }
      // Runs after the class's own keys are in, so the names include the inherited ones.
      for (const Key& key : recordClass.keys) recordClass.names.push_back(key.name);
    }
    return made;
  }();
  return classes;
}

const RecordClass& ClassNamed(std::string_view name) {
  // The map's transparent `std::less<>` lets a string_view be looked up without making a string.
  const auto found = Classes().find(name);
  if (found == Classes().end()) throw InvalidArgument("the UI configuration has no record class {}", name);
  return found->second;
}

// Declared ahead because lists and records read each other.
Ref<UiCfgRecord> ReadRecord(const Json& json, const std::string& className, const std::string& path);

Ref<UiCfgRecord::Records> ReadList(const Json& json, const std::string& className, const std::string& path) {
  if (!json.is_array()) throw FormatError("{} is a list of {} in the UI configuration", path, className);
  const auto list = New<UiCfgRecord::Records>();
  for (size_t i = 0; i < json.size(); ++i) {
    // A null entry stays in the list as a null reference, so positions match the file's and
    // callers must expect null among the entries.
    list->Add(json[i].is_null() ? nullptr : ReadRecord(json[i], className, fmt::format("{}[{}]", path, i)));
  }
  return list;
}

Ref<UiCfgRecord> ReadRecord(const Json& json, const std::string& className, const std::string& path) {
  if (!json.is_object()) throw FormatError("{} is one {} record in the UI configuration", path, className);
  const Ref<UiCfgRecord> record = New<UiCfgRecord>(className);
  // Goes by the keys of the class, not by those of the JSON: a key the class does not declare is
  // ignored, and entries are stored in the class's order whatever the file's order.
  for (const Key& key : ClassNamed(className).keys) {
    const auto found = json.find(key.name);
    if (found == json.end()) continue;
    const std::string at = path + "." + key.name;
    switch (key.kind) {
      case Key::Text:
        // Numbers, flags and null are refused here: a width of 12 must be written as "12".
        if (!found->is_string()) throw FormatError("{} is a text in the UI configuration, not {}", at, found->dump());
        record->Set(key.name, found->get<std::string>());
        break;
      case Key::Record:
        // A record written as null reads as one that the file left out.
        if (!found->is_null()) record->Set(key.name, ReadRecord(*found, key.className, at));
        break;
      case Key::List:
        // A null list is skipped too, and `RecordList` then answers with an empty one.
        if (!found->is_null()) record->Set(key.name, ReadList(*found, key.className, at));
        break;
    }
  }
  return record;
}

// Returns null for a key the class does not declare, but throws for an unknown class.
const Key* FindKey(const std::string& className, std::string_view name) {
  for (const Key& key : ClassNamed(className).keys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

}  // namespace

// The lookup's result is dropped; it is made for its exception, so that no record exists with a
// class the table lacks.
UiCfgRecord::UiCfgRecord(std::string className) : m_className(std::move(className)) { ClassNamed(m_className); }

Ref<UiCfgRecord> UiCfgRecord::ReadFile(std::string_view json) { return Read(json, "JsonCfgs"); }

Ref<UiCfgRecord> UiCfgRecord::Read(std::string_view json, const std::string& className) {
  Json parsed;
  try {
    parsed = Json::parse(json);
  } catch (const Json::parse_error& error) {
    throw FormatError("the UI configuration is not JSON: {}", error.what());
  }
  // Outside the try block, which covers syntax errors alone. The class name starts the path, so an
  // error deep in the file names a place such as
  // JsonCfgs.uiCfgs.deviceCfgs.deviceCfg[2].deviceFlag.
  return ReadRecord(parsed, className, className);
}

// The keys this record holds, in the order they were first set; `KeysOfClass` gives the declared
// ones.
std::vector<std::string> UiCfgRecord::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : m_entries) keys.push_back(key);
  return keys;
}

bool UiCfgRecord::Has(const std::string& key) const { return Find(key) != nullptr; }

// The pointer aims into `m_entries`; use it before the next `Set`, which may change the value or
// add an entry.
const UiCfgRecord::Value* UiCfgRecord::Find(const std::string& key) const {
  for (const auto& [name, value] : m_entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

const std::string& UiCfgRecord::Text(const std::string& key) const {
  // Static, because the function returns a reference that must outlive the call. An absent key and
  // one that holds no text both give it; `Has` tells an absent key apart.
  static const std::string empty;
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : empty;
}

Ref<UiCfgRecord> UiCfgRecord::FindRecord(const std::string& key) const {
  const Value* value = Find(key);
  const Ref<UiCfgRecord>* record = value ? std::get_if<Ref<UiCfgRecord>>(value) : nullptr;
  return record ? *record : nullptr;
}

// Unlike `FindRecord`, answers a declared but absent record with an empty one of the right class,
// so calls can be chained. That record is not stored: each such call makes a new one, and what is
// set on it does not reach this record.
Ref<UiCfgRecord> UiCfgRecord::Record(const std::string& key) const {
  if (Ref<UiCfgRecord> found = FindRecord(key)) return found;
  const Key* declared = FindKey(m_className, key);
  if (!declared || declared->kind != Key::Record) {
    throw InvalidArgument("a {} record has no record \"{}\"", m_className, key);
  }
  return New<UiCfgRecord>(declared->className);
}

// An absent key gives a new empty list, likewise not stored. The key is not checked against the
// class, so a misspelt one gives an empty list rather than an exception.
Ref<UiCfgRecord::Records> UiCfgRecord::RecordList(const std::string& key) const {
  const Value* value = Find(key);
  const Ref<Records>* list = value ? std::get_if<Ref<Records>>(value) : nullptr;
  return list ? *list : New<Records>();
}

// Asks the class, not the entries: true also for a text that the file left out.
bool UiCfgRecord::IsTextKey(const std::string& key) const {
  const Key* declared = FindKey(m_className, key);
  return declared && declared->kind == Key::Text;
}

const std::vector<std::string>& UiCfgRecord::KeysOfClass(const std::string& className) {
  return ClassNamed(className).names;
}

// Replaces a held value in its place, so the order of `Keys` is kept, and appends a new key at the
// end. Neither the key nor the kind of the value is checked against the class.
void UiCfgRecord::Set(const std::string& key, Value value) {
  for (auto& [name, held] : m_entries) {
    if (name == key) {
      held = std::move(value);
      return;
    }
  }
  m_entries.emplace_back(key, std::move(value));
}

}  // namespace UI::UiCfg

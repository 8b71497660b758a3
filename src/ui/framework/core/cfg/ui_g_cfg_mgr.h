#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/framework/core/cfg/cfg_data.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace UI::UiCfg {

/// The UI configuration, turned into style data: for each widget kind, found by its tag, the data of each style id.
/// It also keeps the images that rich text may embed and which UI bundle takes its assets from which. The game's
/// subclass reads the file in `ParseUiCfg`; every parse builds everything again.
class UIGCfgMgr : public Object {
 public:
  enum class EUICfg { FONT = 0, BUTTON, TOGGLE, SLIDER, SCROLLBAR, INPUTFIELD, SCROLLVIEW, LIST, PANEL, EFFECT };

  UIGCfgMgr();

  /// Reads `cfgPath` and passes its root to `ParseUiCfgJson`. Empty in the base.
  virtual void ParseUiCfg();
  /// Styles, then rich-text images, then bundle parents. Nothing for a root without "uiCfgs". An error in a record
  /// stops the parse there, and what was built before it stays.
  virtual void ParseUiCfgJson(const Ref<JsonCfgs>& jsonCfgs);
  /// Another data class for a kind, from the next parse on. None is ignored; a class that is no `CfgDataBase`
  /// builds nothing.
  virtual void SetTagDataType(EUICfg tag, const Ref<const Type>& t);
  virtual void AAA();
  virtual void ParseUiTypeOptionJsons(const Ref<UiTypeOption>& uto);
  /// "none" and then the ids in file order; none for a tag that was not built.
  virtual Ref<List<std::string>> GetInfoIDsByTag(const std::string& tag);
  virtual Ref<Dictionary<std::string, Ref<CfgDataBase>>> GetInfoDicByTag(const std::string& tag);
  virtual Ref<CfgDataBase> GetCfgData(const std::string& tag, const std::string& uiCfgID);
  /// `GetCfgData` when it is data for widgets.
  virtual Ref<UiCfgData> GetUiCfgData(const std::string& tag, const std::string& uiCfgID);
  virtual void ParseEmojiCfgsJson(const Ref<CEmojiCfg>& cfg);
  /// Forgets the bundle parents, then reads each entry with `ParseBundleCfgsXml`.
  virtual void ParseBundleCfgsJsons(const Ref<CUiBundleCfg>& ubc);
  /// One bundle entry under its own name. Nothing for none.
  virtual void ParseBundleCfgsXml(const Ref<UiBundleNote>& bundleCfg);
  /// One bundle entry under `bundleName`: its parent, when it names one. Nothing for an empty name.
  virtual void ParseBundleCfgsXml(const std::string& bundleName, const Ref<UiBundleNote>& bundleCfg);
  /// The first entry of a bundle wins. A parent that would make the bundle its own ancestor is logged and left out.
  virtual void CheckBundleParentAndChildren(const std::string& bundleName, const std::string& parentName);
  virtual std::optional<std::string> GetBundleParentName(const std::string& bundleName);
  virtual Ref<List<std::string>> GetBundleChildrenNames(const std::string& bundleName);

  /// The tag texts of the kinds, as the widget classes name them.
  static std::string_view TagOf(EUICfg kind);

  std::string cfgPath = "ui/firstbundle/firstbundle1/uiCfg.json";

 protected:
  /// Makes the data of one style record, unless its id is empty or already taken.
  void BuildOne(const std::string& tag, const Type* dataType, const Ref<CfgRecord>& record, const std::string& id,
                List<std::string>& ids, Dictionary<std::string, Ref<CfgDataBase>>& dic);

  std::vector<std::pair<EUICfg, Ref<const Type>>> tagDic;
  const Ref<Dictionary<std::string, Ref<List<std::string>>>> tagInfoIDs =
      New<Dictionary<std::string, Ref<List<std::string>>>>();
  const Ref<Dictionary<std::string, Ref<Dictionary<std::string, Ref<CfgDataBase>>>>> tagInfoDic =
      New<Dictionary<std::string, Ref<Dictionary<std::string, Ref<CfgDataBase>>>>>();
  const Ref<Dictionary<std::string, std::string>> m_bundleParentInfo = New<Dictionary<std::string, std::string>>();
  const Ref<Dictionary<std::string, Ref<List<std::string>>>> m_bundleChildrenInfo =
      New<Dictionary<std::string, Ref<List<std::string>>>>();

 private:
  /// The trees of the bundle parents, kept beside them so that finding a bundle's topmost ancestor does not walk
  /// its chain: each tree is a set of bundles with the bundle at its top.
  class BundleTrees {
   public:
    void Clear();
    /// The top of the bundle's tree; the bundle itself when it has no parent yet.
    const std::string& TopOf(const std::string& bundle);
    /// Hangs the tree of `bundle`, which has no parent, under `parent`.
    void Join(const std::string& bundle, const std::string& parent);

   private:
    int SetOf(const std::string& bundle);
    int Find(int set);

    std::unordered_map<std::string, int> m_sets;
    std::vector<int> m_up;  // the set each set was merged into; itself for a set that was not
    std::vector<int> m_size;
    std::vector<const std::string*> m_top;  // the bundle at the top of each set's tree
  };

  BundleTrees m_bundleTrees;
};

}  // namespace UI::UiCfg

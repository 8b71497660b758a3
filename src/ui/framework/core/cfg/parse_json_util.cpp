#include "ui/framework/core/cfg/parse_json_util.h"

#include "ui/framework/core/cfg/ui_cfg_record.h"

namespace Common::Common {

using UI::UiCfg::UiCfgRecord;

Dictionary<std::string, Ref<Object>>& ParseJsonUtil::Dic() {
  static const auto found = New<Dictionary<std::string, Ref<Object>>>();
  return *found;
}

void ParseJsonUtil::ParstJsonObj(const std::string& targetStr, const Any& obj) {
  // Emptied here only: the walk below must not lose what the earlier branches found.
  Dic().Clear();
  Walk(targetStr, obj);
}

void ParseJsonUtil::ParseGenericTypeObj(const std::string& targetStr, const Any& obj) {
  const Ref<UiCfgRecord::Records> list = Cast<UiCfgRecord::Records>(obj.object());
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i]) Walk(targetStr, (*list)[i]);
  }
}

void ParseJsonUtil::Walk(const std::string& targetStr, const Any& obj) {
  if (Cast<UiCfgRecord::Records>(obj.object())) return ParseGenericTypeObj(targetStr, obj);
  const Ref<UiCfgRecord> record = Cast<UiCfgRecord>(obj.object());
  if (!record) return;
  if (record->IsTextKey(targetStr)) {
    Dic().items().insert_or_assign(record->Text(targetStr), record);
    return;
  }
  for (const auto& [key, value] : record->entries()) {
    if (const auto* child = std::get_if<Ref<UiCfgRecord>>(&value)) {
      Walk(targetStr, *child);
    } else if (const auto* list = std::get_if<Ref<UiCfgRecord::Records>>(&value)) {
      ParseGenericTypeObj(targetStr, *list);
    }
  }
}

}  // namespace Common::Common

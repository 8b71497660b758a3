#include "ui/framework/core/cfg/parse_json_util.h"

#include "ui/framework/core/cfg/cfg_record.h"

namespace Common::Common {

using UI::UiCfg::CfgRecord;

namespace {

/// The field of the record's class that `name` names, by its own name ("CfgID") or by its key ("cfgID").
const CfgRecord::Field* FieldNamed(const CfgRecord& record, const std::string& name) {
  for (const CfgRecord::Field& field : record.fields()) {
    if (field.member->name == name || field.key == name) return &field;
  }
  return nullptr;
}

}  // namespace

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
  const Ref<ListBase> list = Cast<ListBase>(obj.object());
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    if (const Any entry = list->GetItem(i); !entry.empty()) Walk(targetStr, entry);
  }
}

void ParseJsonUtil::Walk(const std::string& targetStr, const Any& obj) {
  if (Cast<ListBase>(obj.object())) return ParseGenericTypeObj(targetStr, obj);
  const Ref<CfgRecord> record = Cast<CfgRecord>(obj.object());
  if (!record) return;
  // A record whose class has the key is the one sought, whatever the key holds: a record or a list under it is entered
  // by the name of its class, and not searched.
  if (const CfgRecord::Field* found = FieldNamed(*record, targetStr)) {
    Dic().items().insert_or_assign(found->member->get(*record).ToString(), record);
    return;
  }
  // Only what the file gave: a record it left out has nothing to find.
  const std::vector<CfgRecord::Field>& fields = record->fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind != CfgRecord::Field::Kind::Text && record->Gave(i)) {
      Walk(targetStr, fields[i].member->get(*record));
    }
  }
}

}  // namespace Common::Common

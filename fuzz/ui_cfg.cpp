// The UI configuration file: read into its records, then turned into the styles of each widget tag.

#include "support/fuzz.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"

void Fuzz::Test(Fuzz::Input input) {
  using namespace UI::UiCfg;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  Fuzz::Refused([&] { New<UIGCfgMgr>()->ParseUiCfgJson(CfgRecord::ReadFile(text)); });
}

#pragma once

#include "base/exposure.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_dispatch.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/async_load_manager.h"
#include "resource/load/async_load_manifest_manager.h"
#include "resource/load/res_load_batch.h"
#include "resource/load/res_load_manifest.h"
#include "resource/load/resource_load_global.h"
#include "resource/package/asyn_parser_text.h"
#include "resource/package/asyn_uncompress.h"
#include "resource/package/game_data_cache.h"
#include "resource/package/game_entry_config.h"
#include "resource/package/game_entry_utils.h"
#include "resource/package/res_download.h"
#include "resource/package/tag_file_manager.h"

namespace LuaGenConfig {

using ExposedLoaderTypes = Exposed<ResourceLoad::EAsyncLoadPriority>;

using LoaderPatchTypes =
    Patchable<ResourceLoad::IAsyncloadItem, ResourceLoad::AsyncloadDependentItem,
              ResourceLoad::AsyncLoadDependentManager, ResourceLoad::AsyncLoadItem, ResourceLoad::AsyncLoadManager,
              ResourceLoad::AsyncLoadDispatch, ResourceLoad::AsyncLoadDispatchItem,
              ResourceLoad::AsyncLoadDispatchCallBack, ResourceLoad::AsyncLoadDispatchSuccCallBack,
              ResourceLoad::AsyncLoadDispatchErrorCallBack, ResourceLoad::AssetBundleManifestItem,
              ResourceLoad::AsyncLoadManifestManager, ResourceLoad::AsyncLoadInterface,
              ResourceLoad::ResourceLoadGlobal, ResLoadBatch, ResLoadManifest>;

using ExposedPackageTypes =
    Exposed<GameEntry::Base::AsynParserTextMrg, GameEntry::Base::AsynParserTextMrg::AsynParserTextData>;

using PackagePatchTypes =
    Patchable<GameEntry::Base::AsynParserdBase, GameEntry::Base::AsynParserText, GameEntry::Base::AsynUncompressBase,
              GameEntry::Base::AsynUncompressLua, GameEntry::Base::AsynUncompressTable,
              GameEntry::Base::AsynUncompressTable2, GameEntry::Base::AsynUncompressToFileLua,
              GameEntry::Base::GameDataCache, GameEntry::Base::GameEntryUtils, GameEntry::Base::TagFileManager,
              GameEntry::Boot::GameEntryConfig, GameEntry::Boot::ResDownload>;

}  // namespace LuaGenConfig

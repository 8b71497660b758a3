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

}  // namespace LuaGenConfig

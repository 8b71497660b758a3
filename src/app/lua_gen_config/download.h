#pragma once

#include "base/exposure.h"
#include "resource/download/download_batch.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_global.h"
#include "resource/download/download_handlers.h"
#include "resource/download/download_log.h"
#include "resource/download/download_manager.h"
#include "resource/files/async_check_file_md5.h"
#include "resource/files/async_file_dispatch.h"
#include "resource/files/async_file_path_dispatch.h"
#include "resource/files/async_write_file.h"
#include "resource/upload/upload_manager.h"
#include "resource/web/apk_down_load_tool.h"
#include "resource/web/http_utility.h"
#include "resource/web/logo_tool.h"
#include "resource/web/url_util.h"

namespace LuaGenConfig {

using ExposedDownloadTypes =
    Exposed<Download::DownloadResVersion::EFileFlag, Download::DownloadResVersion::stFileVersion,
            Download::DownloadResVersion::stFileVersionSort, Download::EDownloadState, Download::AsyncCheckFileMD5,
            Download::DownloadHandlerFileExtend, Download::DownloadLog>;

using ExposedWebTypes = Exposed<UrlUtil, HttpUtility, ApkDownLoadTool, LogoTool>;

using DownloadPatchTypes =
    Patchable<Download::DownloadGlobal, Download::DownloadManager, Download::DownloadItem, Download::DownloadItemData,
              Download::DownloadHandlerFile, Download::DownloadDispatch, Download::DownloadDispatchItem,
              Download::DownloadResVersion, DownloadModel::DownloadBatch>;

using FilePatchTypes = Patchable<AsyncFileDispatch, AsyncFilePathDispatch, Download::CalculateFileMD5,
                                 Download::AsyncCheckMD5Data, Download::AsyncWriteFile, Download::DownloadWriteData>;

using UploadPatchTypes = Patchable<Download::UploadManager, Download::UploadItemBase, Download::UploadItemFile,
                                   Download::UploadItemForm, Download::UploadItemSize>;

}  // namespace LuaGenConfig

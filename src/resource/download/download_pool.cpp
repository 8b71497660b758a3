/*
 * Base versions of the pool hooks, which throw if an item type lacks an override.
 */
#include "resource/download/download_pool.h"

#include "base/error.h"

namespace Download {

void IDownloadItem::Init() { throw InvalidOperation("Can not use abstract init function."); }
void IDownloadItem::Release() { throw InvalidOperation("Can not use abstract release function."); }

}  // namespace Download

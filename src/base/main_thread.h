#pragma once

/// Whether the caller runs on the thread that started the process: the only one that may touch nodes and Lua.
bool IsMainThread();

#pragma once

/// Whether the build is one for developers, who get more from the log.
#ifdef WAYFARER_DEVELOPMENT
inline constexpr bool kIsDebugBuild = true;
#else
inline constexpr bool kIsDebugBuild = false;
#endif

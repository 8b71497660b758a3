#pragma once

namespace UI::UIRes {

/// Where a UI bundle's load stands. The base never sets `LoadError`; a bundle put there ignores load requests.
enum class BundleState { Empty = 0, Loading = 1, LoadedSuccess = 2, LoadError = 3 };

}  // namespace UI::UIRes

#pragma once

/// Whether scripts have replaced any method right now. Hot code that steps past its own patchable methods, for speed,
/// goes through them while any patch is in place, so that a patch always reaches it.
bool AnyPatchInUse();
/// The bridge tells when a method gets or loses its replacement.
void NotePatchInUse(bool inUse);

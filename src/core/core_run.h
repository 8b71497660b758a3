#pragma once

/// Ends a run of the core services, so that the next run starts afresh: the timers end and let go of their callbacks,
/// which count on what the run made, the buffer pool empties, and the log marks the run as ended. The client's quit
/// calls it last, once the workers are joined.
void EndCoreRun();

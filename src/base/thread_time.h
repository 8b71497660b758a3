#pragma once

/// The calling thread's processor time, in seconds from an unspecified start. On a shared machine it grows only while
/// the thread runs, where the wall time also holds other processes' turns.
double ThreadSeconds();

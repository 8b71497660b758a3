#pragma once

/// Gives `GCController` its steps, which name the pools of every library.
void InstallCleanUp();

#pragma once

#include "base/annotations.h"

/// What the program does with a running engine.
class NATIVE Client {
 public:
  Client() = delete;

  /// Opens the first scene, from which everything else follows.
  static void Start();
};

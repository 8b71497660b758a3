#pragma once

#include "base/any.h"

class VantorEngineObjectExtention {
 public:
  VantorEngineObjectExtention() = delete;

  /// True for nil and for a destroyed object. Scripts call it on any object: `node:IsNull()`.
  EXTENSION static bool IsNull(const Any& o) { return o.empty() || (o.kind() == Any::Kind::Object && !o.object()); }
};

// A package of scripts: files in an LZMA wrapper.

#include "support/packages.h"

void Fuzz::Test(Fuzz::Input input) {
  Fuzz::Refused([&] { Fuzz::ReadScriptPackage(input); });
}

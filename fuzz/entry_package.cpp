// The entry package: the SHA-1 of a script package as a text, then that package. The input is tried as it is, and once
// more with its digest made to match, so that the fuzzer also reaches the package behind a check it cannot forge.

#include "base/digest.h"
#include "script/core_script.h"
#include "support/packages.h"

namespace {

void ReadEntryPackage(Fuzz::Input input) {
  Ref<Memory::MemoryBuffer> payload;
  if (CoreScript::MD5Verify(Fuzz::BufferOf(input), payload)) Fuzz::ReadScriptPackage(payload->data());
}

// The same package behind the digest of what follows the input's own digest text, or of the whole input.
Bytes WithMatchingDigest(Fuzz::Input input) {
  Fuzz::Input rest = input;
  Fuzz::Refused([&] {
    const Ref<BinaryReader> reader = Fuzz::ReaderOf(input);
    reader->ReadString();
    rest = input.subspan(reader->BaseStream()->Position());
  });
  const auto stream = New<MemoryStream>();
  BinaryWriter writer(*stream);
  writer.WriteString(Digest().Add(rest).Finish());
  writer.Write(rest);
  return stream->ToArray();
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  Fuzz::Refused([&] { ReadEntryPackage(input); });
  const Bytes matching = WithMatchingDigest(input);
  Ref<Memory::MemoryBuffer> payload;
  Fuzz::Require(CoreScript::MD5Verify(Fuzz::BufferOf(matching), payload), "a package with its own digest is refused");
  Fuzz::Refused([&] { Fuzz::ReadScriptPackage(payload->data()); });
}

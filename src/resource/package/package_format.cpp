#include "resource/package/package_format.h"

#include <algorithm>

#include "base/digest.h"
#include "base/text/text.h"
#include "core/io/binary_stream.h"
#include "core/io/lzma.h"
#include "core/io/memory_stream.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

namespace GameEntry::Package {

using Memory::MemoryAllocator;

namespace {

// The least room that one of each takes.
constexpr int kSmallestFile = 1 + sizeof(int32_t);
constexpr int kSmallestPair = 2;
constexpr int kSmallestArchive = 2 * sizeof(int32_t) + ZIP::kHeaderSize;

template <class Write>
Bytes Written(Write write) {
  const auto stream = New<MemoryStream>();
  write(*New<BinaryWriter>(*stream));
  return stream->ToArray();
}

void WriteSize(BinaryWriter& out, size_t size) { out.WriteInt32(Detail::NarrowInteger<int32_t>(size)); }

void WriteFiles(BinaryWriter& out, const Files& files) {
  for (const File& file : files) {
    out.WriteString(file.name);
    WriteSize(out, file.bytes.size());
    out.WriteBytes(file.bytes);
  }
}

Bytes WritePairs(const Pairs& pairs) {
  return Written([&](BinaryWriter& out) {
    WriteSize(out, pairs.size());
    for (const auto& [first, second] : pairs) {
      out.WriteString(first);
      out.WriteString(second);
    }
  });
}

Bytes Compress(const Bytes& bytes) {
  if (bytes.size() > ZIP::kMaxUnpackedSize) {
    throw OutOfRange("{} bytes are more than the {} that a package may hold", bytes.size(), ZIP::kMaxUnpackedSize);
  }
  return ZIP::Pack(bytes);
}

int CheckCount(int count, int smallest, int64_t room) {
  constexpr int kMaxEntries = 1'000'000;  // an entry costs far more memory than the bytes that describe it
  if (count > kMaxEntries) throw FormatError("{} entries are more than a package may hold", count);
  if (count < 0 || count > room / smallest) throw FormatError("{} entries do not fit into {} bytes", count, room);
  return count;
}

int ReadCount(BinaryReader& reader, int smallest) {
  const int count = reader.ReadInt32();
  return CheckCount(count, smallest, reader.BaseStream()->Remaining());
}

}  // namespace

Bytes WriteScriptPackage(const Files& files) {
  return Compress(Written([&](BinaryWriter& out) {
    WriteSize(out, files.size());
    WriteFiles(out, files);
  }));
}

Bytes WriteEntryPackage(const Files& files) {
  const Bytes payload = WriteScriptPackage(files);
  return Written([&](BinaryWriter& out) {
    out.WriteString(Digest().Add(payload).Finish());
    out.WriteBytes(payload);
  });
}

Bytes WriteTablePackage(const Pairs& tables) { return Compress(WritePairs(tables)); }

Bytes WriteTagFile(const Pairs& tags) { return WritePairs(tags); }

Bytes WriteArchives(std::span<const Files> archives) {
  size_t maxSize = 0;
  const Bytes body = Written([&](BinaryWriter& out) {
    for (const Files& files : archives) {
      const Bytes unpacked = Written([&](BinaryWriter& archive) { WriteFiles(archive, files); });
      const Bytes wrapper = Compress(unpacked);
      maxSize = std::max(maxSize, unpacked.size());
      WriteSize(out, files.size());
      WriteSize(out, wrapper.size() - ZIP::kHeaderSize);
      out.WriteBytes(wrapper);
    }
  });
  return Written([&](BinaryWriter& out) {
    WriteSize(out, maxSize);
    WriteSize(out, archives.size());
    out.WriteBytes(body);
  });
}

Ref<BinaryReader> ReaderOf(const Memory::MemoryBuffer& buffer) {
  return New<BinaryReader>(*New<MemoryStream>(buffer.bytes(), static_cast<int>(buffer.size())));
}

Files ReadFiles(BinaryReader& reader, int count) {
  Files files;
  for (int i = CheckCount(count, kSmallestFile, reader.BaseStream()->Remaining()); i > 0; --i) {
    std::string name = Text::Replace(reader.ReadString(), "\\", "/");
    files.push_back({std::move(name), reader.ReadBytes(reader.ReadInt32())});
  }
  return files;
}

Pairs ReadPairs(BinaryReader& reader) {
  Pairs pairs;
  for (int i = ReadCount(reader, kSmallestPair); i > 0; --i) {
    std::string first = reader.ReadString();
    pairs.emplace_back(std::move(first), reader.ReadString());
  }
  return pairs;
}

ArchiveReader::ArchiveReader(const Ref<Memory::MemoryBuffer>& package)
    : m_package(package),
      m_reader(ReaderOf(*package)),
      m_maxSize(m_reader->ReadInt32()),
      m_unread(ReadCount(*m_reader, kSmallestArchive)) {
  if (static_cast<uint32_t>(m_maxSize) > ZIP::kMaxUnpackedSize) throw FormatError("archives of {} bytes", m_maxSize);
}

ArchiveReader::~ArchiveReader() {
  if (m_decodeReader) m_decodeReader->Close();
  if (m_decodeBuffer) MemoryAllocator::Instance().RecoverBuffer(m_decodeBuffer);
  MemoryAllocator::Instance().RecoverBuffer(m_package);
}

std::optional<ArchiveReader::Archive> ArchiveReader::Next() {
  if (m_unread == 0) return std::nullopt;
  --m_unread;
  const int fileCount = m_reader->ReadInt32();
  ReadCount(*m_reader, 1);  // the packed length; writers differ on it, so the decoder finds the end
  Decode();
  return Archive{CheckCount(fileCount, kSmallestFile, m_decodeBuffer->size()), m_decodeBuffer->data(), m_decodeReader};
}

void ArchiveReader::Decode() {
  const Ref<Stream> stream = m_reader->BaseStream();
  CheckRange(0, stream->Position(), m_package->size());
  const std::span<const uint8_t> wrapper = m_package->data().subspan(stream->Position());
  uint32_t size;
  try {
    size = ZIP::UnpackedSize(wrapper);
  } catch (const FormatError& error) {
    LogSystem::Log("AsynUncompressToFileLua decodeArchive decoder.SetDecoderProperties Erro : {}", error.what());
    throw;
  }
  if (size > static_cast<uint32_t>(m_maxSize)) throw FormatError("an archive has {} bytes, not {}", size, m_maxSize);

  if (m_decodeReader) m_decodeReader->Close();
  GrowDecodeBuffer(size);
  m_decodeBuffer->set_size(size);
  stream->set_Position(stream->Position() + ZIP::Unpack(wrapper, m_decodeBuffer->data()));
  m_decodeReader = ReaderOf(*m_decodeBuffer);
}

// The declared maximum is the package's own word, so a few bytes could claim the largest size allowed: the buffer
// grows with the sizes that the archives themselves declare instead, which the decoder then has to fill.
void ArchiveReader::GrowDecodeBuffer(uint32_t size) {
  if (m_decodeBuffer && m_decodeBuffer->capacity() >= size) return;
  if (m_decodeBuffer) MemoryAllocator::Instance().RecoverBuffer(m_decodeBuffer);
  m_decodeBuffer = MemoryAllocator::Instance().GetBuffer(size);
}

}  // namespace GameEntry::Package

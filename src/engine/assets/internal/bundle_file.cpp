/*
 * Reads and writes bundles as zip archives in memory, through libzip. Writing puts a JSON index
 * with the version, the name and the ordered asset paths in front of the files. Reading opens the
 * archive, checks the index, and returns a source that unpacks a file only when it is asked for.
 * Order by path and a fixed date keep equal input giving equal bytes.
 */
#include "engine/assets/internal/bundle_file.h"

#include <zip.h>

#include <mutex>

#include "base/scope_exit.h"
#include "engine/assets/json.h"

namespace Engine {

namespace {

constexpr const char* kIndexPath = ".index";
constexpr int kVersion = 1;
constexpr size_t kReadStep = size_t{1} << 20;
/// 1 January 1980, the first day that a zip can name. Unlike a time stamp it does not depend on the time zone.
constexpr zip_uint16_t kDosDate = 1 << 5 | 1;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// The archive takes over one count of the source, also when this throws.
Archive OpenArchive(zip_source_t* source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  ScopeExit finish([&] { zip_error_fini(&error); });
  // Until it is released, the archive is discarded on every way out, which drops changes instead
  // of writing them.
  Archive archive(zip_open_from_source(source, flags, &error), zip_discard);
  if (archive) return archive;
  // libzip takes the source over only when opening succeeds.
  zip_source_free(source);
  throw FormatError("{}", zip_error_strerror(&error));
}

/// Grows with what really arrives, since the size that a header claims may be a lie.
template <class F>
Bytes ReadToEnd(size_t claimedSize, F read) {
  Bytes bytes;
  for (size_t size = 0;;) {
    // With a claimed size of 10 the buffer has 11 bytes: a good file fills 10 and then reads 0,
    // while an eleventh byte ends up here. For large files the buffer starts at 1 MiB and doubles.
    if (size > claimedSize) throw FormatError("it is larger than its header says");
    // One byte more than claimed, so that the end is reached and the checksum compared.
    bytes.resize(std::min(size + std::max(size, kReadStep), claimedSize + 1));
    const zip_int64_t count = read(bytes.data() + size, bytes.size() - size);
    if (count < 0) throw FormatError("its data is damaged");
    if (count == 0) {
      bytes.resize(size);
      return bytes;
    }
    size += count;
  }
}

class ZipSource final : public FileSource {
 public:
  explicit ZipSource(Bytes bytes)
      : m_bytes(std::move(bytes)),
        m_archive(OpenArchive(zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, nullptr), ZIP_RDONLY)) {
    for (zip_int64_t i = 0, count = zip_get_num_entries(m_archive.get(), 0); i < count; ++i) {
      // The raw name is the stored bytes, without conversion. If a path occurs twice, `emplace`
      // keeps the first entry.
      if (const char* path = zip_get_name(m_archive.get(), i, ZIP_FL_ENC_RAW)) m_indices.emplace(path, i);
    }
  }

  // Needs no lock, since the map does not change after construction.
  bool Has(const std::string& path) const override { return m_indices.contains(path); }
  size_t byteSize() const override { return m_bytes.size(); }

 private:
  Bytes ReadPresent(const std::string& path) const override {
    // Decode jobs on several workers may read from one source, and a libzip archive must not be
    // used by two threads at once. The lock therefore covers the whole read.
    std::lock_guard lock(m_mutex);
    zip_stat_t entry;
    // The claimed size is checked before any memory is taken for it.
    if (zip_stat_index(m_archive.get(), m_indices.at(path), 0, &entry) != 0 || entry.size > kMaxFileSize) {
      throw FormatError("\"{}\" is too large", path);
    }
    zip_file_t* file = zip_fopen_index(m_archive.get(), entry.index, 0);
    if (!file) throw FormatError("\"{}\": {}", path, zip_strerror(m_archive.get()));
    ScopeExit close([&] { zip_fclose(file); });
    return ReadToEnd(entry.size, [&](uint8_t* to, size_t count) { return zip_fread(file, to, count); });
  }

  // Must be declared before the archive, which reads from these bytes without a copy: they have to
  // exist first and go last.
  Bytes m_bytes;
  Archive m_archive;
  std::map<std::string, zip_uint64_t> m_indices;
  mutable std::mutex m_mutex;
};

bool IsCompressed(std::string_view path) {
  // These formats are compressed already, and deflating them again would cost time for little
  // gain. The match is by exact case, so "a.PNG" is deflated.
  return path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".jpeg") || path.ends_with(".ogg");
}

/// The bytes must last until the archive is closed.
void AddEntry(zip_t* archive, const std::string& path, std::span<const uint8_t> bytes) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A source that was not added still belongs to the caller.
    zip_source_free(source);
    throw FormatError("{}: {}", path, zip_strerror(archive));
  }
  zip_set_file_compression(archive, index, IsCompressed(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
  // Without this, libzip would enter the current time, and each run would give different bytes.
  zip_file_set_dostime(archive, index, 0, kDosDate, 0);
}

}  // namespace

BundleFile BundleFile::Read(Bytes bytes) {
  const auto files = std::make_shared<const ZipSource>(std::move(bytes));
  const Json index = ParseJsonObject(files->Read(kIndexPath));
  if (index.at("version") != kVersion) throw FormatError("its format is not version {}", kVersion);
  return {index.at("name"), index.at("assets"), files};
}

Bytes BundleFile::Write(const std::string& name, const std::vector<std::string>& assetPaths,
                        const std::map<std::string, Bytes>& files) {
  // Stands before the archive so that it outlives it, as the archive only points to this text
  // until it is closed.
  const std::string index = Json{{"version", kVersion}, {"name", name}, {"assets", assetPaths}}.dump();
  zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  // Closing the archive uses up one count. This second one keeps the finished buffer readable
  // afterwards.
  zip_source_keep(output);
  ScopeExit release([&] { zip_source_free(output); });

  Archive archive = OpenArchive(output, ZIP_TRUNCATE);
  AddEntry(archive.get(), kIndexPath, Text::AsBytes(index));
  // A file with the path of the index makes this throw, as libzip refuses a second entry of one
  // name.
  for (const auto& [path, bytes] : files) AddEntry(archive.get(), path, bytes);
  if (zip_close(archive.get()) != 0) throw IoError("{}: {}", name, zip_strerror(archive.get()));
  // A successful close has already freed the archive, so discarding it as well would free it
  // twice. After a failed close it still exists, and the pointer discards it.
  static_cast<void>(archive.release());

  if (zip_source_open(output) != 0) throw IoError("{}: the archive cannot be read back", name);
  ScopeExit close([&] { zip_source_close(output); });
  // The limit stands in for a claimed size here, so a larger archive throws.
  return ReadToEnd(kMaxFileSize, [&](uint8_t* to, size_t count) { return zip_source_read(output, to, count); });
}

}  // namespace Engine

/*
 * Opens, reads, writes and removes the game's files by a name below the data path or by a full
 * path. `GetFullPath` checks a name and gives an empty path for a refused one. `Open` then enters
 * the name in a list of open files and creates the stream, which `Wrap` puts into a reader or
 * writer. The name stays listed until `CloseOpeningFile` is called with it, and until then another
 * open of that name is refused. `m_FileLock` guards the list, `m_pathLock` the data path.
 */
#include "core/io/file_system.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "base/text/text.h"
#include "core/io/disk.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"

namespace {

constexpr const char* strMidDir = "/Data/";

// Both separators count: "a//b\c" gives "a", "b" and "c".
std::vector<std::string> Segments(const std::string& name) { return Text::SplitAny(name, "/\\", Text::Empty::Skip); }

// System calls end a path at the first NUL, so they would act on another file than the one the
// full string names.
bool HasNul(const std::string& name) { return name.find('\0') != name.npos; }

void LogRefusal(const std::string& name) {
  // The length is given because "\0" alone would be taken as an empty text. The NUL is logged as a
  // visible \0.
  LogSystem::LogError("Refused the file name \"{}\"", Text::Replace(name, {"\0", 1}, "\\0"));
}

/// Sets `wrapper` to a reader or writer over `stream`, or to nothing when there is no stream.
template <class Wrapper, class... Options>
bool Wrap(const Ref<FileStream>& stream, Ref<Wrapper>& wrapper, Options... options) {
  wrapper = stream ? New<Wrapper>(*stream, options...) : nullptr;
  return static_cast<bool>(wrapper);
}

}  // namespace

FileSystem::FileSystem() : m_strDataPath(Engine::Application::dataPath() + strMidDir) {}

// Returns a copy, as another thread may replace the path once the lock is released.
std::string FileSystem::DataPath() const {
  std::lock_guard lock(m_pathLock);
  return m_strDataPath;
}

// `GetFullPath` may take `m_pathLock` while `m_FileLock` is held, so never take `m_FileLock` under
// this one. Streams already open keep their old path.
void FileSystem::set_DataPath(const std::string& path) {
  std::lock_guard lock(m_pathLock);
  m_strDataPath = path;
}

std::string FileSystem::GetFullPath(const std::string& name, bool isFullPath) const {
  // After `set_DataPath("/d")`, the name "a.txt" gives "/d/Data/a.txt". Full paths skip the check
  // for "..", but not the one for NUL.
  if (!isFullPath) return CheckRelativeName(name) ? DataPath() + strMidDir + name : "";
  if (!HasNul(name)) return name;
  LogRefusal(name);
  return "";
}

bool FileSystem::CheckRelativeName(const std::string& name) {
  // The plain search spares most names the split. Only a whole segment counts: "a/../b" is
  // refused, while "a..b" passes.
  const bool climbs = Text::Contains(name, "..") && std::ranges::count(Segments(name), "..") > 0;
  if (!climbs && !HasNul(name)) return true;
  LogRefusal(name);
  return false;
}

// A refused name becomes an empty path, which is no regular file, so the answer is false.
bool FileSystem::Exists(const std::string& name) const { return Disk::FileExists(GetFullPath(name)); }

int64_t FileSystem::GetFileSize(const std::string& name) const { return Disk::FileSize(GetFullPath(name)); }

void FileSystem::DeleteFile(const std::string& name, bool isFullName) {
  Disk::DeleteFile(GetFullPath(name, isFullName));
}

void FileSystem::DeleteDirectory(const std::string& dir) {
  // True also for no segments at all, so "", "/" and "./" are refused; each would otherwise delete
  // the whole data directory. A name with ".." passes here but is refused by `GetFullPath`, and
  // the empty path then deletes nothing.
  const bool isRoot = std::ranges::all_of(Segments(dir), [](const std::string& segment) { return segment == "."; });
  if (isRoot) return LogRefusal(dir);
  Disk::DeleteDirectory(GetFullPath(dir));
}

// Takes a full path only. A refused or empty one is ignored.
void FileSystem::CreateDirectory(const std::string& path) {
  const std::string checked = GetFullPath(path, true);
  if (!checked.empty()) Disk::CreateDirectory(checked);
}

bool FileSystem::MoveFile(const std::string& source, const std::string& dest, bool isFullPath) {
  const std::string from = GetFullPath(source, isFullPath);
  const std::string to = GetFullPath(dest, isFullPath);
  // `from` needs no test of its own, as an empty path fails `FileExists`.
  if (to.empty() || !Disk::FileExists(from)) return false;
  try {
    Disk::MoveFile(from, to);
    return true;
  } catch (const IoError&) {
    LogSystem::LogError("MoveFile Failed! ---sourcefile:{}---destfile---{}", from, to);
    return false;
  }
}

bool FileSystem::CopyFile(const std::string& source, const std::string& dest, bool isFullPath) {
  const std::string from = GetFullPath(source, isFullPath);
  const std::string to = GetFullPath(dest, isFullPath);
  if (from.empty() || to.empty()) return false;

  // Held for the whole copy, so opens, loads and text writes on other threads wait. Being declared
  // first, it is also released last, after both entries are withdrawn.
  std::lock_guard lock(m_FileLock);
  if (!AddOpeningFile(from)) return false;
  ScopeExit releaseSource([&] { RemoveOpeningFile(from); });
  // Copying a file onto itself ends here, because its path was listed just above; that entry is
  // then withdrawn on return.
  if (!AddOpeningFile(to)) return false;
  ScopeExit releaseDestination([&] { RemoveOpeningFile(to); });
  Disk::CopyFile(from, to);
  return true;
}

bool FileSystem::LoadText(const std::string& name, std::string& text) {
  // Cleared first, so a caller does not see old text after a failure.
  text.clear();
  std::lock_guard lock(m_FileLock);
  // Compares the name as given, so it finds a file that was opened under this same spelling.
  if (IsOpening(name)) {
    LogSystem::LogError("LoadText failed, file is opening:{}", name);
    return false;
  }
  const std::string path = GetFullPath(name);
  if (!Disk::FileExists(path)) return false;
  text = Disk::ReadText(path);
  return true;
}

bool FileSystem::WriteText(const std::string& name, const std::string& text) {
  std::lock_guard lock(m_FileLock);
  if (IsOpening(name)) {
    LogSystem::LogError("WriteText failed, file is opening:{}", name);
    return false;
  }
  const std::string path = GetFullPath(name);
  if (path.empty()) return false;
  // Makes missing directories and replaces the file whole. A failure throws `IoError` instead of
  // giving false.
  Disk::WriteFile(path, Text::AsBytes(text));
  return true;
}

bool FileSystem::OpenFileStreamRead(const std::string& name, bool isFullPath, Ref<FileStream>& stream) {
  return Open(name, isFullPath, FileStream::Mode::Read, stream);
}

bool FileSystem::OpenFileStreamWrite(const std::string& name, bool isFullPath, Ref<FileStream>& stream) {
  // Needs an existing file and does not shorten it: three bytes written over ten leave the last
  // seven in place.
  return Open(name, isFullPath, FileStream::Mode::Overwrite, stream);
}

bool FileSystem::CreateFileStreamWrite(const std::string& name, Ref<FileStream>& stream) {
  return Open(name, false, FileStream::Mode::Create, stream);
}

bool FileSystem::AppendFileStream(const std::string& name, Ref<FileStream>& stream) {
  return Open(name, false, FileStream::Mode::Append, stream);
}

bool FileSystem::OpenBinaryReader(const std::string& name, bool isFullPath, Ref<BinaryReader>& reader) {
  Ref<FileStream> stream;
  // The result can be ignored, because a failed open leaves `stream` null and `Wrap` then clears
  // `reader` and gives false.
  OpenFileStreamRead(name, isFullPath, stream);
  return Wrap(stream, reader);
}

bool FileSystem::OpenBinaryWriter(const std::string& name, bool isFullPath, Ref<BinaryWriter>& writer) {
  Ref<FileStream> stream;
  OpenFileStreamWrite(name, isFullPath, stream);
  return Wrap(stream, writer);
}

bool FileSystem::CreateBinaryWriter(const std::string& name, Ref<BinaryWriter>& writer) {
  Ref<FileStream> stream;
  CreateFileStreamWrite(name, stream);
  return Wrap(stream, writer);
}

bool FileSystem::AppendBinaryWriter(const std::string& name, Ref<BinaryWriter>& writer) {
  Ref<FileStream> stream;
  AppendFileStream(name, stream);
  return Wrap(stream, writer);
}

bool FileSystem::OpenStreamReader(const std::string& name, Encoding encoding, Ref<StreamReader>& reader) {
  Ref<FileStream> stream;
  OpenFileStreamRead(name, false, stream);
  return Wrap(stream, reader, encoding);
}

bool FileSystem::OpenStreamWriter(const std::string& name, Encoding encoding, Ref<StreamWriter>& writer) {
  Ref<FileStream> stream;
  OpenFileStreamWrite(name, false, stream);
  return Wrap(stream, writer, encoding);
}

bool FileSystem::CreateStreamWriter(const std::string& name, Encoding encoding, Ref<StreamWriter>& writer) {
  Ref<FileStream> stream;
  CreateFileStreamWrite(name, stream);
  return Wrap(stream, writer, encoding);
}

bool FileSystem::AppendStreamWriter(const std::string& name, Encoding encoding, Ref<StreamWriter>& writer) {
  Ref<FileStream> stream;
  AppendFileStream(name, stream);
  return Wrap(stream, writer, encoding);
}

// Needs the name exactly as it was given when opening. Closing just the stream would leave the
// name listed and block later opens.
void FileSystem::CloseOpeningFile(const std::string& name, const Ref<Stream>& stream) {
  std::lock_guard lock(m_FileLock);
  if (!IsOpening(name)) return LogSystem::LogError("Remove not opening file.");
  // Withdrawn before the close, which throws when buffered bytes cannot be written; the name would
  // otherwise stay listed.
  RemoveOpeningFile(name);
  if (stream) stream->Close();
}

void FileSystem::ClearMemory() {
  std::lock_guard lock(m_FileLock);
  // Gives back spare capacity only; the names of open files stay.
  m_ltOpeningFiles.shrink_to_fit();
}

bool FileSystem::Open(const std::string& name, bool isFullPath, FileStream::Mode mode, Ref<FileStream>& stream) {
  // `withdrawOnFailure` takes a null `stream` as failure, so an old value passed in by the caller
  // must go first.
  stream = nullptr;
  const std::string path = GetFullPath(name, isFullPath);
  if (path.empty()) return false;

  std::lock_guard lock(m_FileLock);
  if (!AddOpeningFile(name)) return false;
  // Covers the missing file and exceptions from the directory or the open. On success the entry
  // stays for `CloseOpeningFile`.
  ScopeExit withdrawOnFailure([&] {
    if (!stream) RemoveOpeningFile(name);
  });
  if (mode == FileStream::Mode::Create) {
    // Only this mode makes a file. `Append` could create one too, but the next check makes it need
    // an existing file, as the others do.
    Disk::CreateParentDirectory(path);
  } else if (!Disk::FileExists(path)) {
    return false;
  }
  stream = New<FileStream>(path, mode);
  return true;
}

// Needs the list sorted and `m_FileLock` held by the caller.
bool FileSystem::IsOpening(const std::string& name) const { return std::ranges::binary_search(m_ltOpeningFiles, name); }

bool FileSystem::AddOpeningFile(const std::string& name) {
  if (IsOpening(name)) {
    LogSystem::LogError("OpenFileStreamRead failed, file is opening:{}", name);
    return false;
  }
  // Inserting at the lower bound keeps the order: "b" goes between "a" and "c". Since duplicates
  // were refused above, each name is listed once.
  m_ltOpeningFiles.insert(std::ranges::lower_bound(m_ltOpeningFiles, name), name);
  return true;
}

// Erasing keeps the rest sorted, and an unlisted name changes nothing.
void FileSystem::RemoveOpeningFile(const std::string& name) { std::erase(m_ltOpeningFiles, name); }

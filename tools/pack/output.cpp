/*
 * Writes a finished release as a folder tree and swaps it in for an earlier result.
 * CheckReplaceable has to be called first, because WriteRelease replaces whatever it finds at the
 * target. The new tree is built in a scratch folder beside the target, so the swap is a pair of
 * renames and a failure while writing leaves the target alone.
 */
#include "pack/output.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/digest.h"
#include "base/scope_exit.h"
#include "base/text/regex.h"
#include "core/io/disk.h"
#include "resource/version/version_file.h"

namespace Pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionList = "Version.bytes";

/// Absolute, without links and without a final slash.
fs::path Resolved(const std::string& path) {
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path));
  // "/srv/game/" has no file name, and its parent path is "/srv/game". With the slash kept, the
  // scratch folder would land inside the target.
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

bool Holds(const fs::path& folder, const fs::path& path) {
  // Compares whole path parts, so "/a/b" does not hold "/a/bc". A folder holds itself.
  return std::ranges::mismatch(folder, path).in1 == folder.end();
}

Summary WriteTree(const Release& release, const fs::path& top) {
  std::vector<Download::VersionRecord> records;
  Bytes archive;
  for (const auto& [name, bytes] : release.resources) {
    release.progress.TryInvoke("writing", name, records.size() + 1, release.resources.size());
    // Checked before the casts below, so that offset and length both fit into 32 bits. Files of 10
    // and 5 bytes begin at 0 and 10.
    if (archive.size() + bytes.size() > INT32_MAX) throw OutOfRange("{}: the big archive would exceed 2 GiB", name);
    records.push_back({.name = name,
                       .version = release.version,
                       .begin = static_cast<int32_t>(archive.size()),
                       .length = static_cast<int32_t>(bytes.size()),
                       .digest = Digest().Add(bytes).Finish()});
    archive.insert(archive.end(), bytes.begin(), bytes.end());
    Disk::WriteFile(top / "Res" / name, bytes);
  }
  Disk::WriteFile(top / fmt::format("V{}/ResData.bytes", release.version), archive);
  Disk::WriteFile(top / "LuaE.bytes.md5", release.entryPackage);
  Disk::WriteFile(top / "Tags.bytes", release.tagFile);
  Disk::WriteFile(top / kVersionList, Download::WriteVersionFile(records));
  return {release.version, records.size(), archive.size()};
}

/// Whether the folder holds nothing but what one run of the packer writes.
bool IsEarlierResult(const fs::path& folder) {
  const Regex ours(R"(^(LuaE\.bytes\.md5|Tags\.bytes|Version\.bytes|Res)$)"), archive(R"(^V\d+$)");
  int archives = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    // One archive folder is allowed: "V1" passes, but "V1" beside "V2" does not.
    if (archive.IsMatch(name) ? ++archives > 1 : !ours.IsMatch(name)) return false;
  }
  // Familiar names are not enough: a folder with nothing but "Res" is refused for want of a
  // version list.
  return fs::is_empty(folder) || fs::exists(folder / kVersionList);
}

}  // namespace

void CheckReplaceable(const std::string& out, const std::string& source) {
  const fs::path target = Resolved(out), origin = Resolved(source);
  if (Holds(target, origin) || Holds(origin, target)) throw IoError("{}: it overlaps the source folder", out);
  if (fs::exists(target) && !(fs::is_directory(target) && IsEarlierResult(target))) {
    throw IoError("{}: it holds something other than a packed game, and would be lost", out);
  }
}

Summary WriteRelease(const Release& release, const std::string& out) {
  const fs::path target = Resolved(out);
  Disk::CreateParentDirectory(target);
  std::string scratch = target.string() + ".XXXXXX";
  if (!mkdtemp(scratch.data())) throw IoError("{}: no folder can be made beside it", out);
  // On success this also deletes the earlier result, which has been moved into the scratch folder
  // by then.
  const ScopeExit tidy([&] {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  });

  const fs::path fresh = fs::path(scratch) / "new";
  const Summary summary = WriteTree(release, fresh);
  const fs::path old = fs::path(scratch) / "old";
  // A rename cannot replace a folder that has files in it, so the old tree steps aside first.
  if (fs::exists(target)) fs::rename(target, old);
  std::error_code failure;
  fs::rename(fresh, target, failure);
  if (failure) {
    // Must happen before `tidy` runs, or the earlier result would be deleted with the scratch
    // folder.
    if (fs::exists(old)) fs::rename(old, target);
    throw IoError("{}: {}", out, failure.message());
  }
  return summary;
}

}  // namespace Pack

#pragma once

#include <mutex>

#include "base/dictionary.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"

namespace MountPoint {

/// A named place under a bone of a model.
struct MountPointData final : Object {
  bool candelete = false;  ///< for the data's authors, like `visible`
  std::string name;
  std::string parent;
  bool visible = true;
  Vector3 position;
  Vector3 rotation;
};

using MountPointList = List<Ref<MountPointData>>;

/// The mount points of each model resource.
///
/// In the text, "###" CR LF separates records. A record is a resource path and its items, separated by "_#_" CR LF. An
/// item is the ten values of a `MountPointData`, each followed by a TAB.
class MountPointDataMgr final : public CoreSingleton<MountPointDataMgr> {
 public:
  using Table = Dictionary<std::string, Ref<MountPointList>>;

  /// Replaces the table in one step, from any thread. A bad value throws, and leaves the records before it.
  void LoadMountPointData(const std::string& sText);
  /// Replaces what `dataDic` holds.
  void Parse(Table& dataDic, const std::string& text);

  /// Nothing for an unknown path.
  Ref<MountPointList> GetMountPointData(const std::string& path);
  /// Of the first path in the text that contains this one.
  Ref<MountPointList> GetMountPointData2(const std::string& path);

  /// One item. With fewer than ten TABs it reads as a default entry.
  static Ref<MountPointData> GetData(std::string_view text);
  static std::string GetText(const MountPointData& data);

 private:
  NATIVE Ref<Table> Published();

  std::mutex m_mutex;  ///< of the reference; a published table never changes
  Ref<Table> m_dataDic = New<Table>();
};

}  // namespace MountPoint

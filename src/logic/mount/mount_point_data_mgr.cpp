/*
 * Turns mount point text into a table from resource path to point list, and serves lookups on it.
 * A load fills a fresh table and swaps it in under the mutex. A lookup takes a reference through
 * Published and searches after the lock is released, so a swap meanwhile does not disturb it.
 */
#include "logic/mount/mount_point_data_mgr.h"

#include "base/scope_exit.h"
#include "base/text/text.h"
#include "core/log/log_system.h"
#include "logic/mount/internal/placing.h"

namespace MountPoint {

void MountPointDataMgr::LoadMountPointData(const std::string& sText) {
  Ref<Table> table = New<Table>();
  // Runs on a throw from Parse too. Parsing stays outside the lock, and the old table, by then in
  // `table`, is dropped after the lock is released.
  ScopeExit publish([&] {
    const std::lock_guard lock(m_mutex);
    std::swap(m_dataDic, table);
  });
  Parse(*table, sText);
}

void MountPointDataMgr::Parse(Table& dataDic, const std::string& text) {
  dataDic.Clear();
  for (const std::string& record : Text::Split(text, "###\r\n", Text::Empty::Skip)) {
    const std::vector<std::string> parts = Text::Split(record, "_#_\r\n");
    const std::string& path = parts[0];
    if (path.empty()) continue;
    const auto items = New<MountPointList>();
    for (const std::string& item : std::span(parts).subspan(1)) {
      if (!item.empty()) items->Add(GetData(item));
    }
    // False means that the path was known: the later record has replaced the earlier one.
    if (!dataDic.items().insert_or_assign(path, items).second) LogSystem::Log("Have repet data. pathName = {}", path);
  }
}

Ref<MountPointList> MountPointDataMgr::GetMountPointData(const std::string& path) {
  const Ref<Table> table = Published();
  const auto found = table->items().find(path);
  return found == table->items().end() ? nullptr : found->second;
}

Ref<MountPointList> MountPointDataMgr::GetMountPointData2(const std::string& path) {
  // Every key contains the empty string, so an empty path would match the first record.
  if (path.empty()) return nullptr;
  const Ref<Table> table = Published();
  for (const auto& [key, items] : table->items()) {
    if (Text::Contains(key, path)) return items;
  }
  return nullptr;
}

Ref<MountPointData> MountPointDataMgr::GetData(std::string_view text) {
  const auto data = New<MountPointData>();
  const std::vector<std::string> pieces = Text::Split(text, '\t');
  // Ten values, each ended by a TAB, split into eleven pieces with the last one empty. Pieces 4 to
  // 6 are the position, 7 to 9 the rotation.
  if (pieces.size() < 11) return data;
  data->candelete = Text::Parse<bool>(pieces[0]);
  data->name = pieces[1];
  data->parent = pieces[2];
  data->visible = Text::Parse<bool>(pieces[3]);
  data->position = ParseVector(pieces, 4);
  data->rotation = ParseVector(pieces, 7);
  return data;
}

std::string MountPointDataMgr::GetText(const MountPointData& data) {
  const auto flag = [](bool value) { return value ? "True" : "False"; };
  std::string text = fmt::format("{}\t{}\t{}\t{}\t", flag(data.candelete), data.name, data.parent, flag(data.visible));
  for (const Vector3& vector : {data.position, data.rotation}) {
    // The last value gets its TAB too, which makes the ten that GetData asks for.
    for (const float value : {vector.x, vector.y, vector.z}) text += Text::FromFloat(value) + '\t';
  }
  return text;
}

Ref<MountPointDataMgr::Table> MountPointDataMgr::Published() {
  const std::lock_guard lock(m_mutex);
  return m_dataDic;
}

}  // namespace MountPoint

/*
 * Keeps two kinds of pooled quad record for drawing sprites: a request that pairs a sprite with
 * four corners, and a quad that pairs corners with atlas coordinates. Each class has a pool of its
 * own behind its static `GetItem` and `RecoverItem`; a user takes a record, fills it with
 * `SetData` and gives it back.
 */
#include "ui/framework/graphic/drawer_data.h"

#include "ui/framework/core/iu.h"

namespace UI::UControl {

UICtrl::ObjPool::ObjPool<DrawerData>& DrawerData::pool() {
  // Allocated on first use and never destroyed, so a record given back while the program exits
  // still finds its pool.
  static auto& pool = *new UICtrl::ObjPool::ObjPool<DrawerData>(m_MaxCount);
  return pool;
}

Ref<DrawerData> DrawerData::SetData(const Ref<UIRes::SpriteData>& sd, const Vector2& pos1, const Vector2& pos2,
                                    const Vector2& pos3, const Vector2& pos4) {
  m_spriteData = sd;
  m_pt4Pos = {pos1, pos2, pos3, pos4};
  return this;
}

void DrawerData::ResetData() {
  m_spriteData = nullptr;
  m_pt4Pos = {};
}

UICtrl::ObjPool::ObjPool<DrawerItem>& DrawerItem::pool() {
  static auto& pool = *new UICtrl::ObjPool::ObjPool<DrawerItem>(m_MaxCount);
  return pool;
}

void DrawerItem::SetUV(const Vector4& uv) {
  // For example (0.25, 0.5, 0.5, 1) gives (0.25, 0.5), (0.25, 1), (0.5, 1) and (0.5, 0.5).
  m_uvInAtlas = {Vector2(uv.x, uv.y), Vector2(uv.x, uv.w), Vector2(uv.z, uv.w), Vector2(uv.z, uv.y)};
}

void DrawerItem::SetData(const std::vector<Vector2>& uvs, const std::vector<Vector2>& poses, const Vector2& offset,
                         int startIndex) {
  const auto fits = [startIndex](const std::vector<Vector2>& list) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 8 entries a start of 4 fits, since 4 + 4 <= 8, and 5 does not.
    return startIndex >= 0 && static_cast<size_t>(startIndex) + 4 <= list.size();
  };
  // Both lists are checked before anything is written, so a refused call leaves no half-filled
  // quad.
  if (!fits(uvs) || !fits(poses)) {
    return IU::Log("DrawerItem.SetData: no four corners from " + std::to_string(startIndex) + " among " +
                   std::to_string(poses.size()) + " positions and " + std::to_string(uvs.size()) + " uvs");
  }
  for (int k = 0; k < 4; ++k) {
    m_pt4Pos[k] = offset + poses[startIndex + k];
    m_uvInAtlas[k] = uvs[startIndex + k];
  }
}

void DrawerItem::SetData(const Vector4& uv, const Vector2& pos1, const Vector2& pos2, const Vector2& pos3,
                         const Vector2& pos4) {
  SetUV(uv);
  m_pt4Pos = {pos1, pos2, pos3, pos4};
}

void DrawerItem::ResetData() {
  m_uvInAtlas = {};
  m_pt4Pos = {};
}

// The steps that scripts may replace, out of line so that a patch reaches them.

Ref<DrawerData> DrawerData::GetItem() { return pool().GetObj(); }

void DrawerData::RecoverItem(const Ref<DrawerData>& item) { pool().RecycleObj(item); }

// Clearing also ends this record's hold on the sprite.
void DrawerData::GiveUp() { ResetData(); }

Ref<DrawerItem> DrawerItem::GetItem() { return pool().GetObj(); }

void DrawerItem::RecoverItem(const Ref<DrawerItem>& item) { pool().RecycleObj(item); }

void DrawerItem::GiveUp() { ResetData(); }

}  // namespace UI::UControl

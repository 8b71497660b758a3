#pragma once

#include <array>

#include "base/math/vector.h"
#include "ui/framework/core/obj_pool.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::UControl {

/// Four corners: lower left, upper left, upper right, lower right.
using Pt4 = std::array<Vector2, 4>;

/// A request to draw one sprite at four corners, collected by a drawer group before it knows which drawer draws it.
/// Pooled: the group that holds one gives it back with `RecoverItem`. Keep a `Lease` to one past that.
class DrawerData : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  static constexpr int m_MaxCount = 1000;

  /// From the pool, or new when it is empty.
  static Ref<DrawerData> GetItem();
  /// Resets it and keeps it for reuse; a full pool gives it up. Giving one back twice keeps it once.
  static void RecoverItem(const Ref<DrawerData>& item);
  NATIVE static UICtrl::ObjPool::ObjPool<DrawerData>& pool();

  PROPERTY virtual Ref<UIRes::SpriteData> spriteData() const { return m_spriteData; }
  PROPERTY virtual const Pt4& pt4Pos() const { return m_pt4Pos; }
  /// Stores the sprite and the corners in that order, and gives back itself.
  virtual Ref<DrawerData> SetData(const Ref<UIRes::SpriteData>& sd, const Vector2& pos1, const Vector2& pos2,
                                  const Vector2& pos3, const Vector2& pos4);

  /// No sprite, corners at zero.
  void ResetData() override;
  /// The same: a record the pool drops may still be held by a script.
  void GiveUp() override;

 private:
  Ref<UIRes::SpriteData> m_spriteData;
  Pt4 m_pt4Pos{};
};

/// One quad of a drawer: four corners in the drawer's space, each with its coordinates in the atlas. Pooled, and owned
/// by the drawer whose list holds it.
class DrawerItem : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  static constexpr int m_MaxCount = 1000;

  static Ref<DrawerItem> GetItem();
  static void RecoverItem(const Ref<DrawerItem>& item);
  NATIVE static UICtrl::ObjPool::ObjPool<DrawerItem>& pool();

  PROPERTY virtual const Pt4& uvInAtlas() const { return m_uvInAtlas; }
  PROPERTY virtual const Pt4& pt4Pos() const { return m_pt4Pos; }
  /// From (xMin, yMin, xMax, yMax): (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
  virtual void SetUV(const Vector4& uv);
  /// Corner k is `offset` plus position `startIndex + k`, with the coordinates of the same index. Lists too short
  /// for that leave it as it was and log.
  virtual void SetData(const std::vector<Vector2>& uvs, const std::vector<Vector2>& poses, const Vector2& offset,
                       int startIndex);
  /// `SetUV`, then the corners in order.
  virtual void SetData(const Vector4& uv, const Vector2& pos1, const Vector2& pos2, const Vector2& pos3,
                       const Vector2& pos4);

  /// Every corner and coordinate at zero.
  void ResetData() override;
  void GiveUp() override;

 private:
  Pt4 m_uvInAtlas{};
  Pt4 m_pt4Pos{};
};

}  // namespace UI::UControl

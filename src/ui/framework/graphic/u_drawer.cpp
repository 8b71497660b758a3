/*
 * Builds one mesh from a reused list of quads. m_itemNum is the cursor: ClearData rewinds it,
 * GetNextItem advances it, and OnPopulateMesh draws the items before it. It cannot pass the list's
 * end, since GetNextItem appends before advancing.
 */
#include "ui/framework/graphic/u_drawer.h"

#include "ui/framework/graphic/mesh_color.h"

namespace UI::UControl {

Ref<DrawerItem> UDrawer::GetNextItem() {
  if (static_cast<size_t>(m_itemNum) >= m_items.size()) m_items.push_back(DrawerItem::GetItem());
  return m_items[m_itemNum++];
}

void UDrawer::ClearData() {
  // Runs from the back so that an erase leaves the lower indices valid. With 5 items and
  // m_itemNumWhenClear 3, items 4 and 3 go back and 2, 1, 0 are reset.
  for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i) {
    if (i < m_itemNumWhenClear) {
      m_items[i]->ResetData();
    } else {
      const Ref<DrawerItem> item = std::move(m_items[i]);
      m_items.erase(m_items.begin() + i);
      DrawerItem::RecoverItem(item);
    }
  }
  m_itemNum = 0;
}

void UDrawer::Release() {
  m_items.clear();
  m_itemNum = 0;
}

void UDrawer::DropReferences() {
  URawImage::DropReferences();
  Release();
}

void UDrawer::OnPopulateMesh(Engine::VertexBuilder& mesh) {
  const Engine::Color32 shade = MeshColor(color());
  mesh.Clear();
  if (m_itemNum == 0) {
    for (int k = 0; k < 4; ++k) mesh.AddVertex(Vector3::zero, shade, Vector2::zero);
    return;
  }
  for (int i = 0; i < m_itemNum; ++i) {
    const DrawerItem& item = *m_items[i];
    const int b = 4 * i;
    for (int k = 0; k < 4; ++k) {
      mesh.AddVertex({item.pt4Pos()[k].x, item.pt4Pos()[k].y, 0.f}, shade, item.uvInAtlas()[k]);
    }
    // Quad 2 has b = 8 and gives triangles 8, 9, 10 and 10, 11, 8.
    mesh.AddTriangle(b, b + 1, b + 2);
    mesh.AddTriangle(b + 2, b + 3, b);
  }
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UDrawer::ResetItemNum() { m_itemNum = 0; }

void UDrawer::Repaint() { SetVerticesDirty(); }

}  // namespace UI::UControl

/*
 * Keeps the registered cursor types and hands the engine the image that fits the current type and
 * the button's state. Finished loads, a change of type and a change of the button all lead to
 * `CursorInfo::RefreshCursor`, which ignores types that are not current and passes the image on to
 * `CursorMgr::Show`.
 */
#include "ui/framework/core/cursor_mgr.h"

#include "engine/input/cursor.h"
#include "engine/render/texture/texture_2d.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::Cursor {
namespace {

Ref<CursorMgr>& Slot() {
  static Ref<CursorMgr> instance;
  return instance;
}

}  // namespace

void CursorInfo::LoadImages(const std::string& upUrl, const std::string& downUrl) {
  Load(upUrl, m_upResData, &CursorInfo::UpUrlLoaded);
  Load(downUrl, m_downResData, &CursorInfo::DownUrlLoaded);
}

// The slot must be filled before the load starts, because the callback reads its texture from
// there and may run inside `TryLoad`.
void CursorInfo::Load(const std::string& url, Ref<UIRes::ResData>& slot, void (CursorInfo::*loaded)()) {
  slot = IU::resMgr && !url.empty() ? IU::resMgr->GetResData(url) : nullptr;
  if (!slot) return;
  slot->AddResRefer();
  // The callbacks hold this weakly; a load that ends after the type is gone is not heard.
  const Ref<UIRes::ResData> res = slot;
  // `res` keeps the record alive during the call even if a callback refills the slot.
  res->TryLoad({this, loaded}, {this, &CursorInfo::OnLoadError});
}

Ref<Engine::Texture2D> CursorInfo::TextureOf(const Ref<UIRes::ResData>& res) {
  // A record holds its asset only once someone has asked its bundle for it.
  return res ? Cast<Engine::Texture2D>(res->obj()) : nullptr;
}

void CursorInfo::UpUrlLoaded() {
  m_upTex = TextureOf(m_upResData);
  RefreshCursor();
}

void CursorInfo::DownUrlLoaded() {
  m_downTex = TextureOf(m_downResData);
  RefreshCursor();
}

void CursorInfo::RefreshCursor() {
  const Ref<CursorMgr>& manager = CursorMgr::Instance();
  // A load that ends after `Release` stops here too: `Instance` then makes a new manager, which
  // has no current type.
  if (manager->curInfo().get() != this) return;
  if (manager->isPointerDown())
    manager->Show(m_downTex, m_downHotpot);
  else
    manager->Show(m_upTex, m_upHotpot);
}

const Ref<CursorMgr>& CursorMgr::Instance() {
  Ref<CursorMgr>& instance = Slot();
  if (!instance) instance = New<CursorMgr>();
  return instance;
}

void CursorMgr::Release() { Slot() = nullptr; }

int CursorMgr::RegisterCursorType(const std::string& upUrl, const Vector2& upHotpot, const std::string& downUrl,
                                  const Vector2& downHotpot) {
  TryInit();
  const Ref<CursorInfo> info = New<CursorInfo>(upHotpot, downHotpot);
  // Types are only ever appended, so an id stays a valid index until the manager goes.
  info->typeID = static_cast<int>(m_infos.size());
  m_infos.push_back(info);
  info->LoadImages(upUrl, downUrl);
  return info->typeID;
}

Ref<CursorInfo> CursorMgr::GetCursorInfo(int typeID) const {
  return typeID >= 0 && typeID < typeCount() ? m_infos[typeID] : nullptr;
}

void CursorMgr::SetCursorTypeID(int typeID) {
  if (typeID < 0 || typeID == m_curTypeID || typeID >= typeCount()) return;
  m_curTypeID = typeID;
  m_curInfo = m_infos[typeID];
  // Must follow the assignment above, since the refresh compares itself with `curInfo`. An image
  // still loading shows as the default cursor until its callback refreshes it.
  m_curInfo->RefreshCursor();
}

void CursorMgr::Show(const Ref<Engine::Texture2D>& texture, const Vector2& hotspot) {
  m_shownTex = texture;
  Engine::Cursor::SetCursor(texture, hotspot);
}

void CursorMgr::set_isPointerDown(bool value) {
  if (value == m_isPointerDown) return;
  m_isPointerDown = value;
  // Without a current type the state is only remembered, and the next `SetCursorTypeID` uses it.
  if (m_curInfo) m_curInfo->RefreshCursor();
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void CursorMgr::TryInit() {}

}  // namespace UI::Cursor

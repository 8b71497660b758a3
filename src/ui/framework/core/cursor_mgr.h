#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/math/vector.h"

namespace Engine {
class Texture2D;
}
namespace UI::UIRes {
class ResData;
}

namespace UI::Cursor {

/// One cursor type: an image and its click point for the released button, and another for the pressed one. The
/// images are UI resources, referenced for the rest of the run and loaded when the type is registered.
class CursorInfo : public Object {
 public:
  CursorInfo(const Vector2& upHotpot, const Vector2& downHotpot) : m_upHotpot(upHotpot), m_downHotpot(downHotpot) {}
  /// Starts the loads, once the type is held: a load that has finished already calls back at once. A URL without a
  /// resource record leaves that state with the engine's default cursor.
  void LoadImages(const std::string& upUrl, const std::string& downUrl);

  virtual void UpUrlLoaded();
  virtual void DownUrlLoaded();
  virtual void OnLoadError() {}
  /// Applies this type's image for the button's state, when it is the current type.
  virtual void RefreshCursor();

  /// Its index in the manager; -1 until registered.
  int typeID = -1;
  PROPERTY const Ref<UIRes::ResData>& upResData() const { return m_upResData; }
  PROPERTY const Vector2& upHotpot() const { return m_upHotpot; }
  PROPERTY const Ref<Engine::Texture2D>& upTex() const { return m_upTex; }
  PROPERTY const Ref<UIRes::ResData>& downResData() const { return m_downResData; }
  PROPERTY const Vector2& downHotpot() const { return m_downHotpot; }
  PROPERTY const Ref<Engine::Texture2D>& downTex() const { return m_downTex; }

 protected:
  /// Puts the record of `url` in `slot`, takes a reference on it and starts its load; none when it has no record.
  void Load(const std::string& url, Ref<UIRes::ResData>& slot, void (CursorInfo::*loaded)());

 private:
  static Ref<Engine::Texture2D> TextureOf(const Ref<UIRes::ResData>& res);

  Ref<UIRes::ResData> m_upResData;
  Vector2 m_upHotpot;
  Ref<Engine::Texture2D> m_upTex;
  Ref<UIRes::ResData> m_downResData;
  Vector2 m_downHotpot;
  Ref<Engine::Texture2D> m_downTex;
};

/// The cursor types that scripts register, and which of them the pointer shows. The local player's input tells it when
/// the left button goes down and up, and the cursor follows.
class CursorMgr : public Object {
 public:
  /// Made on first use.
  PROPERTY static const Ref<CursorMgr>& Instance();
  /// Forgets the instance and its types. Quitting calls it before Lua closes.
  static void Release();

  virtual void TryInit();
  PROPERTY virtual int curTypeID() const { return m_curTypeID; }
  /// The new type's id: the number of types before it.
  virtual int RegisterCursorType(const std::string& upUrl, const Vector2& upHotpot, const std::string& downUrl,
                                 const Vector2& downHotpot);
  /// Makes a registered type current and shows it; a negative id, one past the types or the current one does nothing.
  virtual void SetCursorTypeID(int typeID);

  PROPERTY bool isPointerDown() const { return m_isPointerDown; }
  /// A change shows the current type's image for it.
  void set_isPointerDown(bool value);
  PROPERTY int typeCount() const { return static_cast<int>(m_infos.size()); }
  /// None for an id that is not registered.
  Ref<CursorInfo> GetCursorInfo(int typeID) const;
  /// None for no current type.
  PROPERTY Ref<CursorInfo> curInfo() const { return m_curInfo; }
  /// The image last given to the pointer; none for the engine's default cursor.
  PROPERTY const Ref<Engine::Texture2D>& shownTex() const { return m_shownTex; }
  /// Gives the pointer that image, or the default one for none.
  void Show(const Ref<Engine::Texture2D>& texture, const Vector2& hotspot);

 private:
  bool m_inited = false;
  std::vector<Ref<CursorInfo>> m_infos;
  int m_curTypeID = -1;
  Ref<CursorInfo> m_curInfo;
  bool m_isPointerDown = false;
  Ref<Engine::Texture2D> m_shownTex;
};

}  // namespace UI::Cursor

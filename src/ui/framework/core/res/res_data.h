#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "ui/framework/core/res/bundle_state.h"

namespace Engine {
class Sprite;
class SpriteAtlas;
class Texture;
}  // namespace Engine

namespace UI::UIRes {

class UIResBundle;

/// One resource of a UI bundle: what widgets take references on, wait for and draw from. Its bundle makes it, owns it
/// and fills it when it loads; the record stays for the rest of the run, only its asset comes and goes.
class ResData : public Object {
 public:
  ResData() = default;

  /// "references\tname.extension\tclass of the asset".
  virtual std::string ToString() const;
  virtual const std::string& GetCompareFlag() const;
  /// The bundle's key, "/", the name, "." and the extension. Icon bundles hold one resource each, so this is not
  /// always the URL the record was asked for.
  PROPERTY virtual const std::string& resUrl() const;

  /// Asks the bundle for the asset, which lets it supply one it has loaded; none until then.
  virtual Ref<Object> DoGetResObj();
  PROPERTY virtual Ref<Object> obj() { return DoGetResObj(); }
  /// What the record holds now, without asking the bundle.
  virtual Ref<Object> GetResObj() const;
  /// `isSpriteAtlas` says that `value` is the atlas that holds the record's sprite.
  virtual void SetResObj(const Ref<Object>& value, bool isSpriteAtlas);

  /// Of the bundle; `Empty` once the bundle is gone.
  PROPERTY virtual BundleState state() const;
  PROPERTY virtual bool isReady() const { return state() == BundleState::LoadedSuccess; }
  PROPERTY virtual std::string bundleName() const;
  PROPERTY virtual bool alphaSplit() const;
  PROPERTY virtual std::string alphaTextureName() const;
  PROPERTY virtual std::string alphaTextureResName() const;
  PROPERTY virtual std::string alphaTextureFlag() const;
  PROPERTY virtual Ref<Engine::Texture> alphaTexture() const;

  /// Both go to the bundle: see `UIResBundle::TryLoad`.
  virtual void TryLoad(const Delegate<void()>& successFunc, const Delegate<void()>& errorFunc);
  virtual void CancelLoading(const Delegate<void()>& successFunc, const Delegate<void()>& errorFunc);
  /// One reference on the record, counted by its bundle too. Removing more than were added does nothing.
  virtual void AddResRefer();
  virtual void RemoveResRefer();
  /// Lets go of the asset and forgets the references. The bundle calls it when it is released.
  virtual void Clear();
  /// Lets go of the asset, keeping the references: what a failed load does.
  virtual void DropResObj();

  PROPERTY int referCount() const { return m_referCount; }
  PROPERTY Ref<UIResBundle> bundle() const { return m_bundle.Lock(); }

  std::string name;
  std::string extention;

  /// Called once by the bundle that makes it.
  NATIVE void Attach(UIResBundle& owner, std::string resName, std::string ext);

 protected:
  Ref<Object> m_obj;
  int m_referCount = 0;

 private:
  mutable std::string m_resUrl;
  Weak<UIResBundle> m_bundle;  // the bundle owns its records
};

/// The record of an image: a sprite of its own, one taken from an atlas, or a sprite that covers a whole texture, with
/// its coordinates kept.
class SpriteData : public ResData {
 public:
  void SetResObj(const Ref<Object>& value, bool isSpriteAtlas) override;
  /// The sprite when it came from an atlas, else the asset.
  Ref<Object> GetResObj() const override;
  void Clear() override;
  void DropResObj() override;

  /// Asks the bundle first, as `obj` does.
  PROPERTY virtual Ref<Engine::Sprite> sprite();
  /// None once the atlas is destroyed.
  PROPERTY virtual Ref<Engine::SpriteAtlas> spriteAtlas() const { return m_SpriteAtlas.Lock(); }
  /// Left, bottom, right, top; zero without a sprite. The first read after a new sprite asks the sprite.
  PROPERTY virtual Vector4 uvOuter();
  PROPERTY virtual Vector4 uvInner();
  PROPERTY virtual Vector4 padding();
  PROPERTY virtual Vector4 border() const;
  PROPERTY virtual Rect rect() const;
  PROPERTY virtual float rectWidth() const { return rect().width; }
  PROPERTY virtual float rectHeight() const { return rect().height; }
  PROPERTY virtual Vector2 pivot() const;
  PROPERTY virtual float pivotX() const { return pivot().x; }
  PROPERTY virtual float pivotY() const { return pivot().y; }

 private:
  /// What the sprite had when set; the asset may be destroyed since.
  Ref<Engine::Sprite> liveSprite() const;

  Weak<Engine::SpriteAtlas> m_SpriteAtlas;
  Ref<Engine::Sprite> m_sprite;
  Vector4 m_uvOuter;
  Vector4 m_uvInner;
  Vector4 m_padding;
};

/// The record of a frame-animation asset, "name.asset": the bundle holds its JSON text under that name, "name.json"
/// in the bundle's source (see `FAniData::FromJson`), which becomes the animation when it arrives. Records are found
/// by name alone, so the animation's atlas needs a name of its own. Text that is no animation is logged and gives
/// nothing, once per load; any other object is kept as it is.
class FAniResData : public ResData {
 public:
  void SetResObj(const Ref<Object>& value, bool isSpriteAtlas) override;

 private:
  /// The text that failed, so that asking again neither parses nor logs it again.
  Weak<Object> m_refused;
};

}  // namespace UI::UIRes

#pragma once

#include <array>
#include <string>

#include "base/math/vector.h"
#include "base/ref.h"

namespace Engine {
class PointerEventData;
}
namespace UI::UIRes {
class SpriteData;
}

/// What a rich text asks of the widget that owns it: drawing its images in the widget's shared drawer group, and
/// raising its link event. The widget is a component on the text's node and implements this beside it.
class NATIVE IRichTextOwner {
 public:
  /// Corners lower left, upper left, upper right, lower right, in the drawer group's space. `flag` batches images of
  /// one texture folder together.
  virtual void AddDrawerData(const std::string& flag, const Ref<UI::UIRes::SpriteData>& sprite,
                             const std::array<Vector2, 4>& corners) = 0;
  virtual void ClearAllDrawerData() = 0;
  /// Where the text lies in the drawer group.
  virtual Vector3 GetSpriteDrawerDis() = 0;
  /// Once for each click on a link, from the text's own click handling: the widget needs no click listener of its own
  /// for links.
  virtual void OnURichTextLink(const Ref<Engine::PointerEventData>& data, const std::string& id,
                               const std::string& name) = 0;

 protected:
  ~IRichTextOwner() = default;
};

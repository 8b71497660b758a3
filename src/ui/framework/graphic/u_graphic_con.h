#pragma once

#include "engine/controls/graphics/graphic.h"

namespace UI::UControl {

/// A graphic that is never drawn but still takes pointers: an invisible hit area and container. Changes that would
/// rebuild or restyle it are ignored.
class UGraphicCon : public Engine::Graphic {
 public:
  void SetVerticesDirty() override;
  void SetMaterialDirty() override;

 protected:
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override { mesh.Clear(); }
};

/// A panel's hit area.
class UPanel : public UGraphicCon {};

}  // namespace UI::UControl

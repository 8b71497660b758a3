#pragma once

#include "engine/controls/graphics/graphic.h"

/// An area that takes pointer input and draws nothing.
class URaycast final : public Engine::Graphic {
 protected:
  void OnPopulateMesh(Engine::VertexBuilder&) override {}
};

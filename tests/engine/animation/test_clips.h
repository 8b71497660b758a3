#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

/// Moves the child "Bone" along x.
inline Ref<AnimationClip> Slide(const std::string& name, float from, float to, float seconds) {
  const auto clip = New<AnimationClip>();
  clip->set_name(name);
  clip->AddChannel("Bone", LocalPose::kPosition, std::vector{0.f, seconds},
                   std::vector<Vector4>{{from, 0, 0, 0}, {to, 0, 0, 0}});
  return clip;
}

/// A node with the child "Bone".
struct Puppet {
  float x() const { return bone->localPosition().x; }

  Ref<Node> root = New<Node>("Puppet");
  Ref<Node> bone = New<Node>("Bone", *root);
};

}  // namespace Engine

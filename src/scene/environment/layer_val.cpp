/*
 * Turns fixed layer names into masks. Each method keeps its mask in a local static, so the name is
 * looked up on the first call only and the layers must be set up before that; a later change of
 * names is not seen.
 */
#include "scene/environment/layer_val.h"

#include "engine/scene/layers.h"

namespace {

/// An unknown name gives -1, whose mask is that of the empty layer 31.
int MaskNamed(const char* name) { return Engine::Layers::MaskOf(Engine::Layers::Find(name)); }

}  // namespace

int LAYER_VAL::Default() {
  static const int mask = MaskNamed("Default");
  return mask;
}

int LAYER_VAL::WalkMesh_land() {
  static const int mask = MaskNamed("WalkMesh_land");
  return mask;
}

int LAYER_VAL::Collider_SkillHit() {
  static const int mask = MaskNamed("Collider_SkillHit");
  return mask;
}

int LAYER_VAL::MONSTER() {
  static const int mask = MaskNamed("Monster");
  return mask;
}

int LAYER_VAL::Collider_SE() {
  static const int mask = MaskNamed("Collider_SE");
  return mask;
}

// Looks up "OtherPlayer", a layer apart from the "Hero" one below, so a test for both needs the
// two masks joined.
int LAYER_VAL::PLAYER() {
  static const int mask = MaskNamed("OtherPlayer");
  return mask;
}

int LAYER_VAL::HERO() {
  static const int mask = MaskNamed("Hero");
  return mask;
}

int LAYER_VAL::NPC() {
  static const int mask = MaskNamed("Npc");
  return mask;
}

int LAYER_VAL::UI() {
  static const int mask = MaskNamed("UI");
  return mask;
}

int LAYER_VAL::SceneLagerObj() {
  static const int mask = MaskNamed("SceneLagerObj");
  return mask;
}

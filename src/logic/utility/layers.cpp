/*
 * Turns layer names into the numbers and masks that the client uses, and keeps one table of cull
 * distances for cameras. The masks are filled when `GlobalData` is constructed. Filling the
 * distance table touches no camera: `SetCameraLayerCull` has to be called afterwards to hand it
 * over.
 */
#include "logic/utility/layers.h"

#include "core/core_global.h"
#include "engine/render/camera/camera.h"

int ELayerName::GetLayerByName(std::string_view layerName) { return Engine::Layers::Find(layerName); }
int ELayerName::MaskOf(std::string_view layerName) { return Engine::Layers::MaskOf(GetLayerByName(layerName)); }

GlobalData::GlobalData() { Init(); }

void GlobalData::Init() {
  m_iFloorLayerMask = ELayerName::GetLayerByName(ELayerName::Floor);
  m_iCollisionGround = ELayerName::MaskOf(ELayerName::Floor);
  m_iSceneExclude = ELayerName::MaskOf(ELayerName::UIScene) | ELayerName::MaskOf(ELayerName::UIHide) |
                    ELayerName::MaskOf(ELayerName::UI);
}

void GlobalData::SetLayerCullDistances(float disScene1, float disScene2, float disScene3, float disScene4,
                                       float disScene5, float disScene6, float disScene7, float disScene8,
                                       float disScene9, float disScene10) {
  int number = 0;
  for (const float distance : {disScene1, disScene2, disScene3, disScene4, disScene5, disScene6, disScene7, disScene8,
                               disScene9, disScene10}) {
    // Counts from 1, so the first distance goes to "Scene1" and the tenth to "Scene10".
    const int layer = ELayerName::GetLayerByName("Scene" + std::to_string(++number));
    // An unknown name gives -1, which must not reach the array.
    CheckIndex(layer, Engine::Layers::Count);
    distances[layer] = distance;
  }
}

void GlobalData::SetCameraLayerCull(const Ref<Engine::Camera>& c) {
  if (!c) return;
  // The whole table goes over, with 0 for layers that were given no distance.
  c->set_layerCullDistances({distances.begin(), distances.end()});
  c->set_layerCullSpherical(true);
}

void GlobalData::SetLayerRecursively(const Ref<Engine::Node>& target, int iLayer) {
  if (target) CoreGlobal::SetLayerRecursively(target, iLayer);
}

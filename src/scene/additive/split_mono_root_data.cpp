/*
 * Routes a new component's stored values to the delegate for its `assetType`; a non-empty scene
 * name is also announced, whatever the type.
 */
#include "scene/additive/split_mono_root_data.h"

#include "engine/scene/node.h"

void SplitMonoRootData::OnCreate() {
  if (!bundleName.empty()) {
    if (assetType == kSubScene) setAdditiveSceneData.TryInvoke(&node(), bundleName, sceneAssetName, sceneBaseName);
    if (assetType == kObjects) setSceneMonoData.TryInvoke(&node(), bundleName, visionField, monoAssets, monoPostion);
  }
  if (!sceneAssetName.empty()) loadSceneByAssetPath.TryInvoke(sceneAssetName);
}

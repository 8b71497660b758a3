/*
 * Keeps the running buff overlays, updates them and frees the ended ones. An overlay ends by
 * itself through `m_OnComplete`, which `Init` points at `CompleteBuffTexture`, or from outside
 * through `RemoveBuffTexture`; both retire it, and the sweep in the next `Update` calls
 * `Recovery`. Overlays on one creature write to the same materials, so after one has gone the
 * others are applied again.
 */
#include "effect/body/buff_texture_controller.h"

#include "core/logic_base_global.h"

void BuffTextureController::Init() {
  BuffTextureObject::m_OnComplete = {this, &BuffTextureController::CompleteBuffTexture};
  LogicBaseGlobal::RegisterUpdate({this, &BuffTextureController::Update}, "BuffTextureController");
}

void BuffTextureController::Update() {
  m_overlays.Sweep([&](const Ref<BuffTextureObject>& overlay) { Recovery(*overlay); });
  m_overlays.ForEach([](const Ref<BuffTextureObject>& overlay) { overlay->Update(); });
}

Ref<BuffTextureObject> BuffTextureController::AddBuffTexture(LogicObjectBase& ob, const std::string& path,
                                                             const Vector2& textureScale, const Color& color,
                                                             float fDuration) {
  const Ref<BuffTextureObject> overlay = GetObject(ob, path, textureScale, color, fDuration);
  if (overlay) m_overlays.Add(overlay);
  return overlay;
}

Ref<BuffTextureObject> BuffTextureController::GetObject(LogicObjectBase& ob, const std::string& path,
                                                        const Vector2& textureScale, const Color& color,
                                                        float fDuration) {
  const Ref<BuffTextureObject> overlay = m_pool.GetNode();
  overlay->SetData(ob, path, textureScale, color, fDuration);
  return overlay;
}

void BuffTextureController::RemoveBuffTexture(const Ref<BuffTextureObject>& bto) {
  if (!bto || !bto->IsLive()) return;
  // One from `GetObject` is not listed, and only listed ones are swept.
  if (!running().Contains(bto)) m_overlays.Add(bto);
  m_overlays.Retire(bto);
}

void BuffTextureController::CompleteBuffTexture(const Ref<BuffTextureObject>& data) {
  RemoveBuffTexture(data);
  // The ended overlay has just cleared the shared materials, so the others go back on now and not
  // only at the sweep. It is retired first because `ReapplyOverlays` passes over retired ones.
  if (data) ReapplyOverlays(data->Lo());
}

void BuffTextureController::Recovery(BuffTextureObject& obj) {
  // Both references are taken first: `Drop` gives up the list's hold on the overlay, and `Free`
  // forgets the creature, which the last step needs.
  const Ref<BuffTextureObject> overlay = &obj;
  const Ref<LogicObjectBase> creature = overlay->Lo();
  m_overlays.Drop(overlay);
  overlay->Free();
  m_pool.RecoverNode(overlay);
  ReapplyOverlays(creature);
}

void BuffTextureController::ClearMemory() {
  m_pool.Clear();
  m_overlays.TrimExcess();
}

void BuffTextureController::ReapplyOverlays(const Ref<LogicObjectBase>& creature) {
  if (!creature) return;
  // Applied in list order, each over the one before: when the last of three ends, the first and
  // then the second go on, and the second shows.
  m_overlays.ForEach([&](const Ref<BuffTextureObject>& overlay) {
    if (overlay->Lo() == creature && !m_overlays.IsRetired(overlay)) overlay->Reapply();
  });
}

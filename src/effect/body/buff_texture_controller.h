#pragma once

#include "core/core_singleton.h"
#include "effect/body/buff_texture_object.h"
#include "logic/model/running_list.h"

/// Starts buff overlays, runs them and pools them. Of several on one creature the last shows; when it ends, the one
/// before it shows again.
class BuffTextureController final : public CoreSingleton<BuffTextureController> {
 public:
  void Init();
  void Update();

  Ref<BuffTextureObject> AddBuffTexture(LogicObjectBase& ob, const std::string& path, const Vector2& textureScale,
                                        const Color& color, float fDuration);
  /// The same, but nothing runs the overlay.
  Ref<BuffTextureObject> GetObject(LogicObjectBase& ob, const std::string& path, const Vector2& textureScale,
                                   const Color& color, float fDuration);
  /// Frees a live overlay at the next update.
  void RemoveBuffTexture(const Ref<BuffTextureObject>& bto);
  void CompleteBuffTexture(const Ref<BuffTextureObject>& data);
  /// Frees it and pools it now.
  void Recovery(BuffTextureObject& obj);
  /// Empties the pool. Running overlays go on.
  void ClearMemory();

  NATIVE const List<Ref<BuffTextureObject>>& running() const { return *m_overlays.running; }

 private:
  void ReapplyOverlays(const Ref<LogicObjectBase>& creature);

  RunningList<BuffTextureObject> m_overlays;
  SimpleObjectPoll<BuffTextureObject> m_pool;
};

#pragma once

#include <string>
#include <unordered_map>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "core/memory/memory_buffer.h"

namespace Engine {
class EngineObject;
class Sprite;
class Texture2D;
}  // namespace Engine

namespace GameEntry::Base {

/// Helpers for the scripts that run before the game proper.
class GameEntryUtils {
 public:
  GameEntryUtils() = delete;

  // Start-up fills these from the higher libraries.
  /// Gives the UI a bundle's objects under that name, never to be released, and takes them away again.
  NATIVE static inline Delegate<void(const std::string&, const Ref<List<Ref<Engine::EngineObject>>>&)> AddUIBundle;
  NATIVE static inline Delegate<void(const std::string&)> ClearUIBundle;
  /// Puts a bundle on the instantiation pool's list of those to unload with their instances, and takes it off.
  NATIVE static inline Delegate<void(const std::string&)> AddUnloadResource;
  NATIVE static inline Delegate<void(const std::string&)> RemoveUnloadResource;
  /// Shows a user's profile picture on an image widget.
  NATIVE static inline Delegate<void(const std::string& userId, const Ref<Object>& image)> ShowProfilePicture;

  /// A data file in a buffer that is the caller's; nothing when it cannot be opened. With `rawMemorySize`, a pooled
  /// buffer serves only if it fits exactly.
  static Ref<Memory::MemoryBuffer> GetBufferFormFile(const std::string& name, bool rawMemorySize = false);
  /// Gives the name back.
  static std::string TryGetAssetsBundleFullPath(const std::string& fileName);

  /// A local bundle for the UI, loaded at once and counted for each use. Its file is named in lower case.
  static void LoadABToUI(const std::string& strFileName);
  static void UnLoadABToUI(const std::string& strFileName);
  /// Forgets which bundles `LoadABToUI` has loaded and how often, for quitting: the UI that held them quits too, and a
  /// client started again in the same process loads its own.
  NATIVE static void EndRun();

  /// A built-in text; empty when there is none.
  static std::string LoadResText(const std::string& path);
  /// A built-in sprite.
  static Ref<Engine::Sprite> LoadRes(const std::string& path);
  static void UnLoadRes(const Ref<Engine::Sprite>& sprite);
  /// From PNG or JPEG, in the image's own size, with the pivot at its centre. Nothing for other bytes.
  static Ref<Engine::Sprite> LoadSprite(const Bytes& bytes, int width, int height);
  static void UnLoadSprite(const Ref<Engine::Sprite>& sprite);
  /// Puts the user's profile picture on the image widget, now or once it has arrived.
  static void SetSprite(const std::string& userId, const Ref<Object>& image);
  /// These take full paths. A missing or bad image gives nothing, but `ReadPNG` throws.
  static Ref<Engine::Texture2D> LoadTextureFromFile(const std::string& path);
  /// With the pivot at its lower left corner.
  static Ref<Engine::Sprite> LoadSpriteFromFile(const std::string& path);
  static Bytes ReadPNG(const std::string& path);

  /// Keeps a bundle of the scene root loaded, and lets it go again.
  static void AddUnLoadGameObject(const std::string& name);
  static void RemoveUnLoadGameObject(const std::string& name);
  static bool OnLoadSuccess(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject);

  static Vector3 AddVector3(const Vector3& v1, const Vector3& v2);
  static Vector3 SubVector3(const Vector3& v1, const Vector3& v2);
  static Vector3 MulVector3(const Vector3& v, float value);
  static Vector3 DivVector3(const Vector3& v, float value);

 private:
  static inline std::unordered_map<std::string, int> m_AbUse;
};

}  // namespace GameEntry::Base

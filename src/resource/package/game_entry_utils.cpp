/*
 * Gives scripts static helpers for files, bundles, images and vectors. UI bundles are counted in
 * m_AbUse, so only the first load and the last unload reach AsyncLoadInterface and the UI. Work
 * that belongs to higher libraries goes out through delegates, which do nothing while unset.
 * Images from files or bytes are decoded to a texture and wrapped by SpriteOf, with null passed
 * along for a failure.
 */
#include "resource/package/game_entry_utils.h"

#include "base/text/utf8.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/node.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_manifest.h"

namespace GameEntry::Base {

using Engine::Sprite;
using ResourceLoad::AsyncLoadInterface;

namespace {

// Lowers whole characters and not bytes, so letters outside ASCII keep a valid encoding. "UI/Main"
// becomes "ui/main".
std::string BundleNameOf(const std::string& fileName) {
  std::u32string characters = Utf8::Decode(fileName);
  for (char32_t& character : characters) character = Utf8::ToLower(character);
  return Utf8::Encode(characters);
}

Ref<Sprite> SpriteOf(const Ref<Engine::Texture2D>& texture, const Vector2& pivot) {
  if (!texture) return nullptr;
  // The sprite covers the full texture: one of 64 by 32 gives the rectangle 0, 0, 64, 32.
  const Rect whole(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return New<Sprite>(*texture, whole, pivot);
}

}  // namespace

Ref<Memory::MemoryBuffer> GameEntryUtils::GetBufferFormFile(const std::string& name, bool rawMemorySize) {
  Ref<FileStream> stream;
  if (!FileSystem::Instance().OpenFileStreamRead(name, false, stream)) return nullptr;
  // Closes the stream on every way out, also when reading throws.
  const ScopeExit close([&] { FileSystem::Instance().CloseOpeningFile(name, stream); });

  auto& allocator = Memory::MemoryAllocator::Instance();
  const int length = Detail::NarrowInteger<int>(stream->Length());
  const auto buffer = rawMemorySize ? allocator.GetFixedBuffer(length) : allocator.GetBuffer(length);
  stream->ReadExactly(buffer->data());
  return buffer;
}

std::string GameEntryUtils::TryGetAssetsBundleFullPath(const std::string& fileName) { return fileName; }

void GameEntryUtils::LoadABToUI(const std::string& strFileName) {
  if (strFileName.empty()) return;
  // The count is kept under the name as given, not in lower case, so load and unload must spell it
  // the same way.
  if (const auto counted = m_AbUse.find(strFileName); counted != m_AbUse.end()) {
    ++counted->second;
    return;
  }
  const std::string bundleName = BundleNameOf(strFileName);
  const auto objects = Cast<List<Ref<Engine::EngineObject>>>(
      AsyncLoadInterface::Instance().SyncLoadResource("", bundleName, "", &TypeOf<ListBase>()));
  // A failed load leaves no count behind, so the next call tries again.
  if (!objects) return LogSystem::LogError("File: " + bundleName + " SyncLoadResource Fail");
  // Counted before the UI is told, so a load of the same bundle from inside AddUIBundle only
  // raises the count.
  m_AbUse[strFileName] = 1;
  AddUIBundle.TryInvoke(strFileName, objects);
}

void GameEntryUtils::UnLoadABToUI(const std::string& strFileName) {
  const auto counted = m_AbUse.find(strFileName);
  // After two loads the first unload takes the count from 2 to 1 and stops here; the second
  // reaches 0 and goes on. A name that was not loaded is ignored.
  if (counted == m_AbUse.end() || --counted->second > 0) return;
  m_AbUse.erase(counted);
  // The UI lets go of the objects before their bundle is unloaded.
  ClearUIBundle.TryInvoke(strFileName);
  AsyncLoadInterface::Instance().SyncUnloadResource(BundleNameOf(strFileName));
}

void GameEntryUtils::EndRun() { m_AbUse.clear(); }

std::string GameEntryUtils::LoadResText(const std::string& path) {
  const auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
  return asset ? std::string(asset->text()) : "";
}

Ref<Sprite> GameEntryUtils::LoadRes(const std::string& path) { return Engine::Resources::Load<Sprite>(path); }

// For sprites from LoadRes, which are built-in assets and go back through Resources. Those that
// LoadSprite creates are destroyed by UnLoadSprite instead.
void GameEntryUtils::UnLoadRes(const Ref<Sprite>& sprite) {
  if (sprite) Engine::Resources::Unload(*sprite);
}

Ref<Sprite> GameEntryUtils::LoadSprite(const Bytes& bytes, int, int) {
  return SpriteOf(Engine::ImageFiles::Decode(bytes), {0.5f, 0.5f});
}

void GameEntryUtils::UnLoadSprite(const Ref<Sprite>& sprite) {
  if (sprite) sprite->Destroy();
}

void GameEntryUtils::SetSprite(const std::string& userId, const Ref<Object>& image) {
  ShowProfilePicture.TryInvoke(userId, image);
}

Ref<Sprite> GameEntryUtils::LoadSpriteFromFile(const std::string& path) {
  return SpriteOf(LoadTextureFromFile(path), Vector2::zero);
}

Ref<Engine::Texture2D> GameEntryUtils::LoadTextureFromFile(const std::string& path) {
  try {
    LogSystem::Log("LoadTextureFromFile :path=" + path);
    const Ref<Engine::Texture2D> texture = Engine::Bitmap::Decode(ReadPNG(path)).ToTexture(false);
    LogSystem::Log("LoadTextureFromFile :m_Tex=" + texture->name());
    return texture;
  } catch (const Error& error) {
    // A plain log and not an error: the message says that this output is normal when ChangeImge is
    // not configured. A missing file gets here because ReadPNG throws.
    LogSystem::Log("如果没配置ChangeImge，这个打印就是正常的，LoadTextureFromFile：{}", error.what());
    return nullptr;
  }
}

Bytes GameEntryUtils::ReadPNG(const std::string& path) { return Disk::ReadFile(path); }

// Puts the bundle on the unload list first and then asks for it at the highest priority.
// RemoveUnLoadGameObject undoes both and must be given the same name, as the root and name
// together pick out the resource.
void GameEntryUtils::AddUnLoadGameObject(const std::string& name) {
  AddUnloadResource.TryInvoke(name);
  AsyncLoadInterface::Instance().LoadResource(
      ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, name, "", &TypeOf<Engine::Node>(),
      static_cast<int>(ResourceLoad::EAsyncLoadPriority::Highest), &OnLoadSuccess);
}

void GameEntryUtils::RemoveUnLoadGameObject(const std::string& name) {
  RemoveUnloadResource.TryInvoke(name);
  AsyncLoadInterface::Instance().UnLoadResource(ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, name);
}

// The loaded node is not used here: AddUnLoadGameObject loads it only to keep its bundle in
// memory.
bool GameEntryUtils::OnLoadSuccess(const Ref<Object>&, const std::string&, const Any&) { return true; }

Vector3 GameEntryUtils::AddVector3(const Vector3& v1, const Vector3& v2) { return v1 + v2; }

Vector3 GameEntryUtils::SubVector3(const Vector3& v1, const Vector3& v2) { return v1 - v2; }

Vector3 GameEntryUtils::MulVector3(const Vector3& v, float value) { return v * value; }

Vector3 GameEntryUtils::DivVector3(const Vector3& v, float value) { return v / value; }

}  // namespace GameEntry::Base
